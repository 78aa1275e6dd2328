// The pictures' texts, each formatted from its message of messages.hpp.
#include "backprop_plot/picture_texts.hpp"

#include <cmath>

#include "backprop_plot/messages.hpp"
#include "text/formatted.hpp"

namespace pm = plot_messages;

namespace {

double largest_size(const double* weights, int count) {
  double largest = 0.0;
  for (int n = 0; n < count; ++n) largest = std::fmax(largest, std::fabs(weights[n]));
  return largest;
}

}  // namespace

bool record_holds(const backprop_record& record, picture_kind kind) {
  switch (kind) {
    case picture_kind::error: return record.pass_count > 0;
    case picture_kind::weights: return record.weights_posted;
    case picture_kind::responses: return record.responses_posted;
  }
  return false;
}

std::string output_file_name(picture_kind kind, output_kind format) {
  const char* name = kind == picture_kind::error     ? pm::error_picture
                     : kind == picture_kind::weights ? pm::weights_picture
                                                     : pm::responses_picture;
  const char* extension = format == output_kind::svg    ? pm::svg
                          : format == output_kind::data ? pm::table
                                                        : pm::png;
  return std::string(name) + extension;
}

std::string picture_title(const backprop_record& record, picture_kind kind) {
  if (kind == picture_kind::weights) return pm::weights_title;
  if (kind == picture_kind::responses) return pm::responses_title;
  const std::string passes =
      record.pass_count == 1 ? pm::one_pass : formatted(pm::passes, record.pass_count);
  // The iteration count of the end message: one past the last presentation.
  const std::int64_t iterations = record.passes.back().iteration + 1;
  switch (end_of_training(record)) {
    case recorded_training_end::complete:
      return formatted(pm::error_title_complete, passes.c_str(), iterations);
    case recorded_training_end::learning_error:
      return formatted(pm::error_title_learning_error, passes.c_str(), iterations);
    case recorded_training_end::cut_short: break;
  }
  return formatted(pm::error_title_cut_short, passes.c_str(), record.pass_count);
}

recorded_training_end end_of_training(const backprop_record& record) {
  if (record.end != record_end::complete && record.end != record_end::inside_final &&
      record.end != record_end::inside_weights)
    return recorded_training_end::cut_short;
  return record.learning_error ? recorded_training_end::learning_error
                               : recorded_training_end::complete;
}

std::vector<bound_line> bound_lines(const backprop_record& record, bool terminal) {
  std::vector<bound_line> bounds = {
      {completion_bound, formatted(terminal ? pm::completion_bound_terminal : pm::completion_bound,
                                   completion_bound)}};
  if (record.learning_error)
    bounds.push_back({error_bound, formatted(terminal ? pm::learning_error_bound_terminal
                                                      : pm::learning_error_bound,
                                             error_bound)});
  return bounds;
}

std::string error_ylabel() { return formatted(pm::error_ylabel, output_count); }

std::string middle_layer_label(const backprop_record& record) {
  return formatted(pm::middle_layer_label, input_count, largest_middle_weight(record));
}

std::string middle_neurode_title(int i) { return formatted(pm::middle_neurode_title, i); }

std::string output_layer_title(const backprop_record& record) {
  return formatted(pm::output_layer_title, middle_count, largest_output_weight(record));
}

double largest_middle_weight(const backprop_record& record) {
  return largest_size(&record.mid_weights[0][0], middle_count * input_count);
}

double largest_output_weight(const backprop_record& record) {
  return largest_size(&record.out_weights[0][0], output_count * middle_count);
}
