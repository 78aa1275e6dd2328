// The tables. Every number read from the record has three decimals, so "%.3f" gives
// back the very text of the record.
#include "backprop_plot/tables.hpp"

#include <cinttypes>

#include "backprop_plot/messages.hpp"
#include "backprop_plot/picture_scales.hpp"
#include "backprop_plot/picture_texts.hpp"
#include "backprop_record/pattern_names.hpp"
#include "backprop_record/response_greys.hpp"
#include "text/formatted.hpp"

namespace pm = plot_messages;

// Builds one tab-separated line per pass under a header line. The column order is a contract with
// error_script, which plots column 2 (the iteration) against column 3 (the total) and against
// column 4 + p for pattern p, so a column put in before these would shift every curve. With no
// patterns the lines simply end after the total.
std::string error_table(const backprop_record& record) {
  std::string text = "pass\titeration\ttotal";
  for (int p = 0; p < record.pattern_count; ++p) text += '\t' + pattern_name(record, p);
  text += '\n';
  for (const pass_row& row : record.passes) {
    append_format(text, "%" PRId64 "\t%" PRId64 "\t%.3f", row.pass, row.iteration, row.total);
    // The errors follow in the same order as the names in the header, pattern 0 in column 4,
    // pattern 1 in column 5.
    for (int p = 0; p < record.pattern_count; ++p)
      append_format(text, "\t%.3f", row.pattern_error[p]);
    text += '\n';
  }
  return text;
}

namespace {

// A weight's square: its side in its cell and its grey.
void append_square(std::string& text, double weight, double largest) {
  // Completes a line the caller has begun: it starts with a tab and ends with the line end. These
  // become columns 7 and 8, which weights_script reads as the full side, halved there to reach
  // from the centre to each edge, and the grey. The side is computed, not read from the record,
  // hence its nine decimals.
  append_format(text, "\t%.9f\t%d\n", hinton_side(weight, largest), weight_grey(weight));
}

}  // namespace

// Puts both layers in one table; weights_script picks out a panel's lines by the layer's name in
// column 1 and, for the middle layer, the neurode in column 2. Columns 5 and 4 are then the x and
// y of the square.
std::string weight_table(const backprop_record& record) {
  std::string text = "layer\tneurode\tinput\tline\tcolumn\tweight\tside\tgrey\n";
  // Each layer has a scale of its own, shared by all its neurodes, so squares can be compared
  // between the middle panels but not between the two layers.
  const double middle = largest_middle_weight(record);
  const double output = largest_output_weight(record);
  for (int i = 0; i < middle_count; ++i)
    for (int j = 0; j < input_count; ++j) {
      append_format(text, "middle\t%d\t%d\t%d\t%d\t%.3f", i, j, j / line_length, j % line_length,
                    record.mid_weights[i][j]);
      append_square(text, record.mid_weights[i][j], middle);
    }
  for (int k = 0; k < output_count; ++k)
    for (int i = 0; i < middle_count; ++i) {
      // The output layer is one panel, so k serves as both neurode and line, and i as both input
      // and column.
      append_format(text, "output\t%d\t%d\t%d\t%d\t%.3f", k, i, k, i, record.out_weights[k][i]);
      append_square(text, record.out_weights[k][i], output);
    }
  return text;
}

// Gives one line per pattern and output. responses_script takes columns 2 and 1 as x and y, 6 and
// 7 as the greys of the two squares, and 5 and 8 as the final value's label and its grey.
std::string response_table(const backprop_record& record) {
  std::string text =
      "pattern\toutput\tdesired\tfinal\tlabel\tdesired grey\tfinal grey\tlabel grey\n";
  for (int p = 0; p < record.pattern_count; ++p)
    for (int k = 0; k < output_count; ++k) {
      const double desired = record.desired_output[p][k];
      const double final = record.final_output[p][k];
      append_format(text, "%d\t%d\t%.3f\t%.3f\t", p, k, desired, final);
      // The label has its own format, apart from the three decimals of column 4; the tabs around
      // it come from the calls before and after.
      append_format(text, pm::final_value, final);
      append_format(text, "\t%d\t%d\t%d\n", response_grey(desired), response_grey(final),
                    response_label_grey(final));
    }
  return text;
}

// Gathers what a drawer of the pictures needs besides the data, as rows of part, number and text.
// A value goes in the number column, words in the text column, and whichever does not apply stays
// empty. The same helpers feed the gnuplot scripts, so both tell the same titles, axes and bounds.
std::string text_table(const backprop_record& record) {
  std::string text = "part\tnumber\ttext\n";
  // A row a line of the text.
  const auto row = [&text](const char* part, const std::string& number, const std::string& words) {
    std::size_t from = 0;
    // Each turn writes the words up to a line end and steps past it; the row after the loop writes
    // the rest. "a\nb" gives two rows with the same part and number, and empty words still give
    // one row.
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
  // The bounds are named as in a picture, not as on the terminal, and their values have one
  // decimal as in error_script.
  for (const bound_line& bound : bound_lines(record, false))
    row("bound", formatted("%.1f", bound.value), bound.legend);
  row("total colour", "", total_colour);
  for (int p = 0; p < record.pattern_count; ++p)
    row("pattern colour", number(p), pattern_colours[p]);
  row("bound colour", "", bound_colour);
  const auto decimals = [](double value) { return formatted("%.3f", value); };
  const auto size = [&](picture_kind kind, const char* width, const char* height) {
    row(width, number(size_of(kind).width), "");
    row(height, number(size_of(kind).height), "");
  };
  // The picture named is the SVG one, whatever format the run makes.
  const auto files = [&](picture_kind kind, const char* table, const char* picture) {
    row(table, "", output_file_name(kind, output_kind::data));
    row(picture, "", output_file_name(kind, output_kind::svg));
  };
  files(picture_kind::error, "error table", "error picture");
  size(picture_kind::error, "error width", "error height");
  const error_axes axes = error_axes_of(record);
  row("iteration end", formatted("%" PRId64, axes.iteration_end), "");
  // The label serves as the position too, so it fills both columns.
  for (const axis_tick& tick : axes.iteration_ticks) row("iteration tick", tick.label, tick.label);
  row("pass points", number(axes.points ? 1 : 0), "");
  row("logarithmic error", number(axes.logarithmic ? 1 : 0), "");
  row("error low", decimals(axes.error_low), "");
  row("error high", decimals(axes.error_high), "");
  for (const axis_tick& tick : axes.error_ticks)
    row("error tick", decimals(tick.value), tick.label);
  for (const double tick : axes.error_minor_ticks) row("error minor tick", decimals(tick), "");
  row("total line width", formatted("%g", total_line_width), "");
  row("pattern line width", formatted("%g", pattern_line_width), "");
  row("bound line width", formatted("%g", bound_line_width), "");
  row("point radius", formatted("%g", pass_point_radius), "");
  const legend_layout legend = error_legend_of(record);
  row("legend columns", number(legend.columns), "");
  row("legend rows", number(legend.rows), "");

  // A record cut short before its weights were read whole gets no weights rows at all, rather than
  // rows of partial values; the responses below are held back likewise.
  if (record_holds(record, picture_kind::weights)) {
    row("weights title", "", picture_title(record, picture_kind::weights));
    // The number is the same largest weight that weight_table scales the middle squares by.
    row("middle layer", formatted("%.3f", largest_middle_weight(record)),
        middle_layer_label(record));
    for (int i = 0; i < middle_count; ++i)
      row("middle neurode", number(i), middle_neurode_title(i));
    row("middle xlabel", "", pm::middle_xlabel);
    row("middle ylabel", "", pm::middle_ylabel);
    // This title has three lines, so it becomes three rows, each repeating the largest output
    // weight.
    row("output layer", formatted("%.3f", largest_output_weight(record)),
        output_layer_title(record));
    row("output xlabel", "", pm::output_xlabel);
    row("output ylabel", "", pm::output_ylabel);
    files(picture_kind::weights, "weights table", "weights picture");
    size(picture_kind::weights, "weights width", "weights height");
  }
  if (record_holds(record, picture_kind::responses)) {
    row("responses title", "", picture_title(record, picture_kind::responses));
    row("desired heading", "", pm::desired_heading);
    row("final heading", "", pm::final_heading);
    row("responses xlabel", "", pm::responses_xlabel);
    files(picture_kind::responses, "responses table", "responses picture");
    size(picture_kind::responses, "responses width", "responses height");
  }
  return text;
}
