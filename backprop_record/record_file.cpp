// The record file. A regular file, a pipe or a FIFO is read; a folder, a device or a
// socket is told at once and never waited on.
#include "backprop_record/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backprop_record/messages.hpp"
#include "common/input_file.hpp"
#include "text/formatted.hpp"

namespace rm = record_messages;

namespace {

// Opens the record into file.
outcome open_record(const char* name, std::FILE*& file) {
  const char* reason = nullptr;
  struct stat status = {};
  if (stat(name, &status) != 0 || !S_ISFIFO(status.st_mode)) {
    file = open_input_file(name, reason);
    // What is neither a regular file nor a FIFO, told in the record's own words.
    if (file == nullptr && std::strcmp(reason, common_messages::not_regular_file) == 0)
      reason = rm::not_regular;
  } else {
    // A FIFO is opened as a reader of a pipe is: it waits for the writer.
    errno = 0;
    file = nullptr;
    const int fd = open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd != -1 && (file = fdopen(fd, "r")) == nullptr) close(fd);
    if (file == nullptr) reason = std::strerror(errno != 0 ? errno : EIO);
  }
  if (file == nullptr) return outcome::failed(formatted(rm::cannot_open, name, reason));
  return outcome::done();
}

}  // namespace

bool is_standard_input(const char* name) {
  return std::strcmp(name, rm::standard_input_operand) == 0;
}

const char* shown_name(const char* name) {
  return is_standard_input(name) ? rm::standard_input : name;
}

outcome load_record(const char* name, backprop_record& record, record_reading reading) {
  std::FILE* file = stdin;
  if (!is_standard_input(name)) {
    outcome opened = open_record(name, file);
    if (!opened.ok()) return opened;
  }
  if (reading == record_reading::ending)
    read_record_ending(file, record);
  else
    read_record(file, record);
  if (file != stdin) std::fclose(file);
  name = shown_name(name);
  switch (record.end) {
    case record_end::empty: return outcome::failed(formatted(rm::empty_record, name));
    case record_end::read_failed:
      return outcome::failed(formatted(rm::cannot_read, name, std::strerror(record.read_error)));
    case record_end::not_a_record:
      return outcome::failed(formatted(rm::not_a_record, name, record.line, record.expected));
    default: break;
  }
  return outcome::done();
}
