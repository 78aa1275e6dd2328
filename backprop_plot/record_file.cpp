// The record file. Only a regular file is read, so a folder or a FIFO is told at once and
// never waited on.
#include "backprop_plot/record_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backprop_plot/messages.hpp"
#include "common/input_file.hpp"

namespace pm = plot_messages;

namespace {

// Why name could not be opened as an input file.
const char* opening_failure(const char* name, int open_error) {
  struct stat status = {};
  if (stat(name, &status) != 0) return std::strerror(open_error);
  if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(status.st_mode)) return pm::not_regular;
  return std::strerror(open_error);
}

}  // namespace

std::int16_t load_record(plot_state& state) {
  const char* name = state.record_name;
  errno = 0;
  std::FILE* file = open_input_file(name);
  if (file == nullptr) {
    std::fprintf(stderr, pm::cannot_open, pm::name, name, opening_failure(name, errno));
    return -1;
  }
  backprop_record& record = state.record;
  read_record(file, record);
  const int read_error = errno;
  std::fclose(file);
  switch (record.end) {
    case record_end::empty: std::fprintf(stderr, pm::empty_record, pm::name, name); return -1;
    case record_end::read_failed:
      std::fprintf(stderr, pm::cannot_read, pm::name, name, std::strerror(read_error));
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
  const char* name = state.record_name;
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
    default: break;
  }
}
