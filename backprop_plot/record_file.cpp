// The record file. A regular file, a pipe or a FIFO is read; a folder, a device or a
// socket is told at once and never waited on.
#include "backprop_plot/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backprop_plot/messages.hpp"
#include "backprop_plot/text.hpp"
#include "common/input_file.hpp"

namespace pm = plot_messages;

namespace {

bool is_standard_input(const char* name) {
  return std::strcmp(name, pm::standard_input_operand) == 0;
}

// The record as the messages name it.
const char* shown_name(const char* name) {
  return is_standard_input(name) ? pm::standard_input : name;
}

// Opens the record into file.
outcome open_record(const char* name, std::FILE*& file) {
  const char* reason = nullptr;
  struct stat status = {};
  if (stat(name, &status) != 0 || !S_ISFIFO(status.st_mode)) {
    file = open_input_file(name, reason);
    // What is neither a regular file nor a FIFO, told in this program's words.
    if (file == nullptr && std::strcmp(reason, common_messages::not_regular_file) == 0)
      reason = pm::not_regular;
  } else {
    // A FIFO is opened as a reader of a pipe is: it waits for the writer.
    errno = 0;
    file = nullptr;
    const int fd = open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd != -1 && (file = fdopen(fd, "r")) == nullptr) close(fd);
    if (file == nullptr) reason = std::strerror(errno != 0 ? errno : EIO);
  }
  if (file == nullptr) return outcome::failed(formatted(pm::cannot_open, name, reason));
  return outcome::done();
}

}  // namespace

outcome load_record(const char* name, backprop_record& record) {
  std::FILE* file = stdin;
  if (!is_standard_input(name)) {
    outcome opened = open_record(name, file);
    if (!opened.ok()) return opened;
  }
  read_record(file, record);
  if (file != stdin) std::fclose(file);
  name = shown_name(name);
  switch (record.end) {
    case record_end::empty: return outcome::failed(formatted(pm::empty_record, name));
    case record_end::read_failed:
      return outcome::failed(formatted(pm::cannot_read, name, std::strerror(record.read_error)));
    case record_end::not_a_record:
      return outcome::failed(formatted(pm::not_a_record, name, record.line, record.expected));
    default: break;
  }
  if (record.pass_count == 0)
    return outcome::failed(formatted(pm::no_whole_pass, name, record.line));
  return outcome::done();
}

void report_record_end(const plot_state& state) {
  const backprop_record& record = state.record;
  const char* name = shown_name(state.record_name);
  const char* verb = state.output == output_kind::data ? pm::wrote : pm::drew;
  const std::int64_t passes = record.pass_count;
  switch (record.end) {
    case record_end::inside_pass:
      std::fprintf(stderr, pm::ends_inside_pass, pm::name, name, passes + 1, record.line, verb,
                   passes);
      break;
    case record_end::after_pass:
      std::fprintf(stderr, pm::ends_after_pass, pm::name, name, passes, record.line, verb, passes);
      break;
    case record_end::inside_weights:
      std::fprintf(stderr, pm::ends_inside_weights, pm::name, name, record.line, verb, passes);
      break;
    case record_end::inside_final:
      std::fprintf(stderr, pm::ends_inside_final, pm::name, name, record.line, verb, passes);
      break;
    default:
      // A whole record lacks a picture only when it holds no pattern, and is told only
      // where that removed one.
      if (state.removed.empty()) return;
      std::fprintf(stderr, pm::holds_no_pattern, pm::name, name);
      break;
  }
  const std::vector<std::string>& removed = state.removed;
  if (removed.size() == 1) std::fprintf(stderr, pm::removed_one, removed[0].c_str());
  if (removed.size() == 2)
    std::fprintf(stderr, pm::removed_two, removed[0].c_str(), removed[1].c_str());
  std::fputs(pm::report_end, stderr);
}
