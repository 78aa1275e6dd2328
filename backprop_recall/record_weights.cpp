// The record's final weights. The record is read by backprop-plot's reader; only a
// record whose weight listings are whole gives a network to ask.
#include "backprop_recall/record_weights.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backprop_recall/messages.hpp"
#include "common/input_file.hpp"

namespace rm = recall_messages;

std::int16_t load_final_weights(recall_state& state) {
  const bool from_standard_input = std::strcmp(state.record_name, rm::standard_input_operand) == 0;
  const char* name = from_standard_input ? rm::standard_input : state.record_name;
  std::FILE* file = stdin;
  if (!from_standard_input) {
    const char* reason = nullptr;
    file = open_input_file(state.record_name, reason);
    if (file == nullptr) {
      std::fprintf(stderr, rm::file_reason, rm::name, name, reason);
      return -1;
    }
  }
  backprop_record& record = state.record;
  errno = 0;
  read_record(file, record);
  const int read_error = errno;
  if (file != stdin) std::fclose(file);
  switch (record.end) {
    case record_end::empty: std::fprintf(stderr, rm::empty_record, rm::name, name); return -1;
    case record_end::read_failed:
      std::fprintf(stderr, rm::file_reason, rm::name, name, std::strerror(read_error));
      return -1;
    case record_end::not_a_record:
      std::fprintf(stderr, rm::not_a_record, rm::name, name, record.line, record.expected);
      return -1;
    default: break;
  }
  if (!record.weights_posted) {
    std::fprintf(stderr, rm::no_final_weights, rm::name, name, record.line);
    return -1;
  }
  std::memcpy(state.network.mid_weights, record.mid_weights, sizeof record.mid_weights);
  std::memcpy(state.network.out_weights, record.out_weights, sizeof record.out_weights);
  return 0;
}
