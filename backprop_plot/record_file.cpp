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
#include "common/input_file.hpp"

namespace pm = plot_messages;

namespace {

bool reads_standard_input(const plot_state& state) {
  return std::strcmp(state.record_name, pm::standard_input_operand) == 0;
}

// The record as the messages name it.
const char* shown_name(const plot_state& state) {
  return reads_standard_input(state) ? pm::standard_input : state.record_name;
}

// Opens the record; null with why in reason.
std::FILE* open_record(const char* name, const char*& reason) {
  struct stat status = {};
  if (stat(name, &status) != 0 || !S_ISFIFO(status.st_mode)) {
    std::FILE* file = open_input_file(name, reason);
    // What is neither a regular file nor a FIFO, told in this program's words.
    if (file == nullptr && std::strcmp(reason, common_messages::not_regular_file) == 0)
      reason = pm::not_regular;
    return file;
  }
  // A FIFO is opened as a reader of a pipe is: it waits for the writer.
  errno = 0;
  std::FILE* file = nullptr;
  const int fd = open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd != -1 && (file = fdopen(fd, "r")) == nullptr) close(fd);
  if (file == nullptr) reason = std::strerror(errno != 0 ? errno : EIO);
  return file;
}

}  // namespace

std::int16_t load_record(plot_state& state) {
  const char* name = shown_name(state);
  std::FILE* file = stdin;
  if (!reads_standard_input(state)) {
    const char* reason = nullptr;
    file = open_record(state.record_name, reason);
    if (file == nullptr) {
      std::fprintf(stderr, pm::cannot_open, pm::name, name, reason);
      return -1;
    }
  }
  backprop_record& record = state.record;
  read_record(file, record);
  if (file != stdin) std::fclose(file);
  switch (record.end) {
    case record_end::empty: std::fprintf(stderr, pm::empty_record, pm::name, name); return -1;
    case record_end::read_failed:
      std::fprintf(stderr, pm::cannot_read, pm::name, name, std::strerror(record.read_error));
      return -1;
    case record_end::not_a_record:
      std::fprintf(stderr, pm::not_a_record, pm::name, name, record.line, record.expected);
      return -1;
    default: break;
  }
  if (record.pass_count == 0) {
    std::fprintf(stderr, pm::no_whole_pass, pm::name, name, record.line);
    return -1;
  }
  return 0;
}

void report_record_end(const plot_state& state) {
  const backprop_record& record = state.record;
  const char* name = shown_name(state);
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
