// The record's final weights. The record is read as backprop-plot reads it, but of a
// regular file only its first pass and its end, found by seeking (read_record_ending);
// only a record whose weight listings are whole gives a network to ask.
#include "backprop_recall/record_weights.hpp"

#include <cstdio>
#include <cstring>

#include "backprop_recall/messages.hpp"
#include "backprop_record/record_file.hpp"

namespace rm = recall_messages;

std::int16_t load_final_weights(recall_state& state) {
  backprop_record& record = state.record;
  const outcome loaded = load_record(state.record_name, record, record_reading::ending);
  if (!loaded.ok()) {
    std::fprintf(stderr, rm::failure_line, rm::name, loaded.why().c_str());
    return -1;
  }
  if (!record.weights_posted) {
    std::fprintf(stderr, rm::no_final_weights, rm::name, shown_name(state.record_name),
                 record.line);
    return -1;
  }
  std::memcpy(state.network.mid_weights, record.mid_weights, sizeof record.mid_weights);
  std::memcpy(state.network.out_weights, record.out_weights, sizeof record.out_weights);
  return 0;
}
