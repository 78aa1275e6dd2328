// The frame of the programs' readers of their input files: the opening announced, the
// file read by the program's own reader, the close announced only after a complete read.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/messages.hpp"

// Opens the named file for reading when it is a regular file, or gives null and sets
// reason to why: strerror's text of the failed open, that of EISDIR for a folder, or
// "not a regular file" for a FIFO or a device. A folder, a FIFO or a device of that name
// is not opened as an input file, and the opening never waits.
std::FILE* open_input_file(const char* name, const char*& reason);

// Why a file of the program could not be opened, read or written, one line on standard
// error, "PROGRAM: FILE: REASON", after whatever standard output holds.
void report_file_failure(const char* program, const char* file, const char* reason);

// Opens the named file for reading and runs read(file), which returns 0, or -1 after
// printing what failed; the file is closed in either case. The result is read's, or -1
// after "\n error in opening file!" and the reason on standard error. After a read
// error the reason follows read's own message, and the result is -1 even where read had
// all it needed: its last value may have been cut by the error.
template <typename Reader>
std::int16_t read_input_file(const char* program, const char* name, Reader read) {
  std::fputs(common_messages::opening_file, stdout);
  std::fflush(stdout);  // the announcement is out before anything can go wrong
  const char* reason = nullptr;
  std::FILE* file = open_input_file(name, reason);
  if (file == nullptr) {
    std::fputs(common_messages::error_opening_file, stdout);
    report_file_failure(program, name, reason);
    return -1;
  }
  errno = 0;
  std::int16_t status = read(file);
  if (std::ferror(file) != 0) {
    report_file_failure(program, name, std::strerror(errno != 0 ? errno : EIO));
    status = -1;
  }
  if (status == 0) std::fputs(common_messages::closing_file, stdout);
  std::fclose(file);
  return status;
}
