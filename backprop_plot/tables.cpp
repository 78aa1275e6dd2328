// The tables. Every number read from the record has three decimals, so "%.3f" gives
// back the very text of the record.
#include "backprop_plot/tables.hpp"

#include <cinttypes>
#include <cmath>

namespace {

double largest_size(const double* weights, int count) {
  double largest = 0.0;
  for (int n = 0; n < count; ++n) largest = std::fmax(largest, std::fabs(weights[n]));
  return largest > 0.0 ? largest : 1.0;
}

}  // namespace

void write_error_table(std::FILE* file, const backprop_record& record) {
  std::fputs("pass\titeration\ttotal", file);
  for (int p = 0; p < record.pattern_count; ++p) std::fprintf(file, "\tpattern %d", p);
  std::fputc('\n', file);
  for (const pass_row& row : record.passes) {
    std::fprintf(file, "%" PRId64 "\t%" PRId64 "\t%.3f", row.pass, row.iteration, row.total);
    for (int p = 0; p < record.pattern_count; ++p)
      std::fprintf(file, "\t%.3f", row.pattern_error[p]);
    std::fputc('\n', file);
  }
}

void write_weight_table(std::FILE* file, const backprop_record& record) {
  std::fputs("layer\tneurode\tinput\tline\tcolumn\tweight\n", file);
  for (int i = 0; i < middle_count; ++i)
    for (int j = 0; j < input_count; ++j)
      std::fprintf(file, "middle\t%d\t%d\t%d\t%d\t%.3f\n", i, j, j / line_length, j % line_length,
                   record.mid_weights[i][j]);
  for (int k = 0; k < output_count; ++k)
    for (int i = 0; i < middle_count; ++i)
      std::fprintf(file, "output\t%d\t%d\t%d\t%d\t%.3f\n", k, i, k, i, record.out_weights[k][i]);
}

double largest_middle_weight(const backprop_record& record) {
  return largest_size(&record.mid_weights[0][0], middle_count * input_count);
}

double largest_output_weight(const backprop_record& record) {
  return largest_size(&record.out_weights[0][0], output_count * middle_count);
}
