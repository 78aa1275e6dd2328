// The frame of the programs' readers of their input files: the opening announced, the
// file read by the program's own reader, the close announced only after a complete read.
#pragma once

#include <cstdint>
#include <cstdio>

#include "common/messages.hpp"

// Opens the named file for reading when it is a regular file, or gives null. A folder,
// a FIFO or a device of that name is not opened as an input file, and the opening never
// waits.
std::FILE* open_input_file(const char* name);

// Opens the named file for reading and runs read(file), which returns 0, or -1 after
// printing what failed; the file is closed in either case. The result is read's, or -1
// after "\n error in opening file!".
template <typename Reader>
std::int16_t read_input_file(const char* name, Reader read) {
  std::fputs(common_messages::opening_file, stdout);
  std::fflush(stdout);  // the announcement is out before anything can go wrong
  std::FILE* file = open_input_file(name);
  if (file == nullptr) {
    std::fputs(common_messages::error_opening_file, stdout);
    return -1;
  }
  const std::int16_t status = read(file);
  if (status == 0) std::fputs(common_messages::closing_file, stdout);
  std::fclose(file);
  return status;
}
