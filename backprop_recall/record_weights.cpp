// The record's final weights. The record is read as backprop-plot reads it, but of a
// regular file only its first pass and its end, found by seeking (read_record_ending);
// only a record whose weight listings are whole gives a network to ask.
#include "backprop_recall/record_weights.hpp"

#include <cstring>

#include "backprop_recall/messages.hpp"
#include "backprop_record/record_file.hpp"
#include "text/formatted.hpp"

namespace rm = recall_messages;

outcome load_final_weights(recall_state& state) {
  backprop_record& record = state.record;
  outcome loaded = load_record(state.record_name, record, record_reading::ending);
  if (!loaded.ok()) return loaded;
  if (!record.weights_posted)
    return outcome::failed(
        formatted(rm::no_final_weights, shown_name(state.record_name), record.line));
  std::memcpy(state.network.mid_weights, record.mid_weights, sizeof record.mid_weights);
  std::memcpy(state.network.out_weights, record.out_weights, sizeof record.out_weights);
  return outcome::done();
}
