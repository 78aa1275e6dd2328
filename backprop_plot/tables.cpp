// The tables. Every number read from the record has three decimals, so "%.3f" gives
// back the very text of the record.
#include "backprop_plot/tables.hpp"

#include <cinttypes>

#include "backprop_plot/messages.hpp"
#include "backprop_plot/picture_texts.hpp"
#include "backprop_record/pattern_names.hpp"
#include "text/formatted.hpp"

namespace pm = plot_messages;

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
  std::string text = "pattern\toutput\tdesired\tfinal\tlabel\n";
  for (int p = 0; p < record.pattern_count; ++p)
    for (int k = 0; k < output_count; ++k) {
      append_format(text, "%d\t%d\t%.3f\t%.3f\t", p, k, record.desired_output[p][k],
                    record.final_output[p][k]);
      append_format(text, pm::final_value, record.final_output[p][k]);
      text += '\n';
    }
  return text;
}

std::string text_table(const backprop_record& record) {
  std::string text = "part\tnumber\ttext\n";
  // A row a line of the text.
  const auto row = [&text](const char* part, const std::string& number, const std::string& words) {
    std::size_t from = 0;
    for (std::size_t end; (end = words.find('\n', from)) != std::string::npos; from = end + 1)
      text += std::string(part) + '\t' + number + '\t' + words.substr(from, end - from) + '\n';
    text += std::string(part) + '\t' + number + '\t' + words.substr(from) + '\n';
  };
  const auto number = [](int value) { return formatted("%d", value); };
  row("lines", number(line_count), "");
  row("columns", number(line_length), "");
  row("middle neurodes", number(middle_count), "");
  row("output neurodes", number(output_count), "");

  const recorded_training_end end = end_of_training(record);
  row("end", "",
      end == recorded_training_end::complete         ? pm::end_complete
      : end == recorded_training_end::learning_error ? pm::end_learning_error
                                                     : pm::end_cut_short);
  row("error title", "", picture_title(record, picture_kind::error));
  row("error xlabel", "", pm::error_xlabel);
  row("error ylabel", "", error_ylabel());
  row("pass total", "", pm::pass_total);
  for (int p = 0; p < record.pattern_count; ++p) row("pattern", number(p), pattern_name(record, p));
  for (const bound_line& bound : bound_lines(record, false))
    row("bound", formatted("%.1f", bound.value), bound.legend);
  row("total colour", "", total_colour);
  for (int p = 0; p < record.pattern_count; ++p)
    row("pattern colour", number(p), pattern_colours[p]);
  row("bound colour", "", bound_colour);

  if (record_holds(record, picture_kind::weights)) {
    row("weights title", "", picture_title(record, picture_kind::weights));
    row("middle layer", formatted("%.3f", largest_middle_weight(record)),
        middle_layer_label(record));
    for (int i = 0; i < middle_count; ++i)
      row("middle neurode", number(i), middle_neurode_title(i));
    row("middle xlabel", "", pm::middle_xlabel);
    row("middle ylabel", "", pm::middle_ylabel);
    row("output layer", formatted("%.3f", largest_output_weight(record)),
        output_layer_title(record));
    row("output xlabel", "", pm::output_xlabel);
    row("output ylabel", "", pm::output_ylabel);
  }
  if (record_holds(record, picture_kind::responses)) {
    row("responses title", "", picture_title(record, picture_kind::responses));
    row("desired heading", "", pm::desired_heading);
    row("final heading", "", pm::final_heading);
    row("responses xlabel", "", pm::responses_xlabel);
  }
  return text;
}
