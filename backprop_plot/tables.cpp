// The tables. Every number read from the record has three decimals, so "%.3f" gives
// back the very text of the record.
#include "backprop_plot/tables.hpp"

#include <cinttypes>
#include <cmath>

#include "backprop_record/pattern_names.hpp"
#include "common/text.hpp"

namespace {

double largest_size(const double* weights, int count) {
  double largest = 0.0;
  for (int n = 0; n < count; ++n) largest = std::fmax(largest, std::fabs(weights[n]));
  return largest > 0.0 ? largest : 1.0;
}

}  // namespace

std::string error_table(const backprop_record& record) {
  std::string text = "pass\titeration\ttotal";
  for (int p = 0; p < record.pattern_count; ++p) text += '\t' + pattern_name(record, p);
  text += '\n';
  for (const pass_row& row : record.passes) {
    append_format(text, "%" PRId64 "\t%" PRId64 "\t%.3f", row.pass, row.iteration, row.total);
    for (int p = 0; p < record.pattern_count; ++p)
      append_format(text, "\t%.3f", row.pattern_error[p]);
    text += '\n';
  }
  return text;
}

std::string weight_table(const backprop_record& record) {
  std::string text = "layer\tneurode\tinput\tline\tcolumn\tweight\n";
  for (int i = 0; i < middle_count; ++i)
    for (int j = 0; j < input_count; ++j)
      append_format(text, "middle\t%d\t%d\t%d\t%d\t%.3f\n", i, j, j / line_length, j % line_length,
                    record.mid_weights[i][j]);
  for (int k = 0; k < output_count; ++k)
    for (int i = 0; i < middle_count; ++i)
      append_format(text, "output\t%d\t%d\t%d\t%d\t%.3f\n", k, i, k, i, record.out_weights[k][i]);
  return text;
}

std::string response_table(const backprop_record& record) {
  std::string text = "pattern\toutput\tdesired\tfinal\n";
  for (int p = 0; p < record.pattern_count; ++p)
    for (int k = 0; k < output_count; ++k)
      append_format(text, "%d\t%d\t%.3f\t%.3f\n", p, k, record.desired_output[p][k],
                    record.final_output[p][k]);
  return text;
}

double largest_middle_weight(const backprop_record& record) {
  return largest_size(&record.mid_weights[0][0], middle_count * input_count);
}

double largest_output_weight(const backprop_record& record) {
  return largest_size(&record.out_weights[0][0], output_count * middle_count);
}
