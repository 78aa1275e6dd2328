// The record file of a run, opened and read whole, for every program that reads one: a
// regular file, a pipe or a FIFO, or standard input.
#pragma once

#include "backprop_record/record.hpp"
#include "text/outcome.hpp"

// Whether name is "-", standard input.
bool is_standard_input(const char* name);

// The record as the messages name it: "standard input" for "-", else name.
const char* shown_name(const char* name);

// How much of the record is read: all of it (read_record), or what its final network
// needs (read_record_ending).
enum class record_reading { whole, ending };

// Reads the record named name into record: done when it was read, whole or cut short;
// failed with the file's name and why when it cannot be opened or read (a read error,
// wherever it falls, with its reason), is empty, or is not a record (the line, and what
// backprop writes there). What a record must hold is the reading program's to say.
outcome load_record(const char* name, backprop_record& record,
                    record_reading reading = record_reading::whole);
