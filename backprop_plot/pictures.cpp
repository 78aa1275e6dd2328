// The pictures' scripts. The data go in as datablocks of the tables' text; every text
// drawn is quoted by gnuplot_string and drawn as it stands (no enhanced-text markup), so
// no text of a record is ever read by gnuplot as anything but a literal.
#include "backprop_plot/pictures.hpp"

#include <cinttypes>

#include "backprop/shape.hpp"
#include "backprop_plot/messages.hpp"
#include "backprop_plot/picture_file.hpp"
#include "backprop_plot/picture_scales.hpp"
#include "backprop_plot/tables.hpp"
#include "backprop_record/pattern_names.hpp"
#include "text/formatted.hpp"

namespace pm = plot_messages;

namespace {

// text as a gnuplot string expression that stands for exactly that text: single-quoted,
// where gnuplot sees no backslash escape and runs no backquote through the shell, with
// each ' doubled; a line end is a double-quoted "\n" joined on with gnuplot's '.'.
std::string gnuplot_string(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\n')
      quoted += R"('."\n".')";
    else if (c == '\'')
      quoted += "''";
    else
      quoted += c;
  }
  return quoted + "'";
}

// text as the label of a tic: gnuplot takes such a label as a format for the tic's
// position, so each % is doubled to stand for itself.
std::string gnuplot_tic_label(const std::string& text) {
  std::string label;
  for (const char c : text) {
    if (c == '%') label += '%';
    label += c;
  }
  return gnuplot_string(label);
}

// The terminal, and the table as the datablock named block.
std::string script_start(picture_kind kind, const picture_target& target, const char* block,
                         const std::string& table) {
  std::string script;
  const picture_size size = size_of(kind);
  switch (target.format) {
    case output_kind::svg:
      append_format(script,
                    "set terminal svg size %d,%d font \"sans,13\" background \"white\" "
                    "noenhanced name \"%s\"\n",
                    size.width, size.height, svg_name);
      break;
    case output_kind::terminal:
      // One line is left for the prompt that follows.
      append_format(script, "set terminal dumb size %d,%d noenhanced\n", target.columns,
                    target.lines - 1);
      break;
    default:
      append_format(script, "set terminal pngcairo size %d,%d font \"sans,11\" noenhanced\n",
                    size.width, size.height);
      break;
  }
  script += "set datafile separator tab\nset datafile columnheaders\n";
  append_format(script, "%s << EOD\n", block);
  script += table;
  script += "EOD\n";
  return script;
}

std::string error_script(const backprop_record& record, const picture_target& target) {
  const bool text = target.format == output_kind::terminal;
  const error_axes axes = error_axes_of(record);
  std::string script = script_start(picture_kind::error, target, "$error", error_table(record));
  script += "set title " + gnuplot_string(picture_title(record, picture_kind::error)) + "\n";
  script += "set xlabel " + gnuplot_string(pm::error_xlabel) + "\n";
  script += "set ylabel " + (text ? gnuplot_string(pm::error_ylabel_terminal) + " norotate\n"
                                  : gnuplot_string(error_ylabel()) + "\n");
  // Whole iteration numbers, each axis in one format.
  append_format(script, "set xrange [0:%" PRId64 "]\nset xtics 0,%" PRId64 "\n", axes.iteration_end,
                axes.iteration_step);
  script += "set format x \"%.0f\"\nset format y \"%g\"\n";
  append_format(script, "set yrange [%.3f:%.3f]\n", axes.error_low, axes.error_high);
  if (axes.logarithmic)
    script += "set logscale y\n";
  else
    append_format(script, "set ytics %.3f,%.3f\n", axes.error_low, axes.error_step);
  if (text) {
    script += "set key below horizontal\n";
  } else {
    const legend_layout legend = error_legend_of(record);
    append_format(script, "set grid\nset key below horizontal maxcols %d maxrows %d\n",
                  legend.columns, legend.rows);
  }

  // On a character terminal each pattern's points are its number and the total's "*". In
  // a picture a few passes are drawn as points too, so that even one pass shows.
  const std::string style =
      axes.points ? formatted("linespoints pointtype 7 pointsize %g", gnuplot_point_size) : "lines";
  script += "plot $error using 2:3 ";
  if (text)
    script += "with points pointtype \"*\"";
  else
    append_format(script, "with %s linewidth %g linecolor rgb \"%s\"", style.c_str(),
                  total_line_width, total_colour);
  script += " title " + gnuplot_string(pm::pass_total) + ", \\\n";
  for (int p = 0; p < record.pattern_count; ++p) {
    append_format(script, "     $error using 2:%d ", 4 + p);
    if (text)
      append_format(script, "with points pointtype \"%d\"", p);
    else
      append_format(script, "with %s linewidth %g linecolor rgb \"%s\"", style.c_str(),
                    pattern_line_width, pattern_colours[p]);
    script += " title " + gnuplot_string(pattern_name(record, p)) + ", \\\n";
  }
  // The completion bound, dashed, and after an error end the error bound, dotted.
  const std::vector<bound_line> bounds = bound_lines(record, text);
  for (std::size_t n = 0; n < bounds.size(); ++n) {
    append_format(script, "%s     %.1f with lines", n == 0 ? "" : ", \\\n", bounds[n].value);
    if (!text)
      append_format(script, " linewidth %g linecolor rgb \"%s\" dashtype %zu", bound_line_width,
                    bound_colour, n + 2);
    script += " title " + gnuplot_string(bounds[n].legend);
  }
  script += "\n";
  return script;
}

// The axes of a panel of columns by lines of squares, line 0 at the top.
void set_panel_axes(std::string& script, int columns, int lines, const char* xlabel,
                    const char* ylabel) {
  append_format(script, "set xrange [-0.5:%d.5]\nset yrange [%d.5:-0.5]\n", columns - 1, lines - 1);
  append_format(script, "set xtics 0,1,%d\nset ytics 0,1,%d\n", columns - 1, lines - 1);
  script += "set xlabel " + gnuplot_string(xlabel) + "\n";
  script += "set ylabel " + gnuplot_string(ylabel) + "\n";
}

std::string weights_script(const backprop_record& record, const picture_target& target) {
  std::string script =
      script_start(picture_kind::weights, target, "$weights", weight_table(record));
  script += "grey(g) = int(g) * 0x10101\n";
  // A panel a middle neurode, on its letter grid, and one for the output layer.
  append_format(script, "set multiplot layout 1,%d title ", middle_count + 1);
  script += gnuplot_string(picture_title(record, picture_kind::weights)) + " font \",14\"\n";
  script +=
      "set size ratio -1\n"
      "unset key\n"
      "set object 1 rectangle from graph 0,0 to graph 1,1 behind fillcolor rgb \"#909090\" "
      "fillstyle solid 1.0 noborder\n";
  set_panel_axes(script, line_length, line_count, pm::middle_xlabel, pm::middle_ylabel);
  // The middle layer's scale, said once over its panels, centred over them.
  script += "set label 1 " + gnuplot_string(middle_layer_label(record));
  append_format(script, " at screen %.3f, screen 0.84 center\n",
                0.5 * middle_count / (middle_count + 1));
  for (int i = 0; i < middle_count; ++i) {
    append_format(script, "i = %d\n", i);
    script += "set title " + gnuplot_string(middle_neurode_title(i)) + "\n";
    script +=
        "plot $weights using (strcol(1) eq \"middle\" && $2 == i ? $5 : NaN):4:"
        "($7 / 2):($7 / 2):(grey($8)) "
        "with boxxyerror fillstyle solid 1.0 noborder linecolor rgb variable\n"
        "unset label 1\n";
  }
  set_panel_axes(script, middle_count, output_count, pm::output_xlabel, pm::output_ylabel);
  script += "set title " + gnuplot_string(output_layer_title(record)) + "\n";
  script +=
      "plot $weights using (strcol(1) eq \"output\" ? $5 : NaN):4:"
      "($7 / 2):($7 / 2):(grey($8)) "
      "with boxxyerror fillstyle solid 1.0 noborder linecolor rgb variable\n"
      "unset multiplot\n";
  return script;
}

// Each pattern a row: its desired outputs at x = 0 to 7, its final outputs one column
// further on, at 9 to 16.
std::string responses_script(const backprop_record& record, const picture_target& target) {
  constexpr int finals = output_count + 1;  // the x of the first final output
  std::string script =
      script_start(picture_kind::responses, target, "$responses", response_table(record));
  script += "set title " + gnuplot_string(picture_title(record, picture_kind::responses)) + "\n";
  script += "set xlabel " + gnuplot_string(pm::responses_xlabel) + "\n";
  append_format(script,
                "set size ratio -1\nunset key\nset border 0\n"
                "set xrange [-0.6:%d.6]\nset yrange [%d.6:-1.6]\n",
                finals + output_count - 1, record.pattern_count - 1);
  script += "set xtics scale 0 (";
  for (int k = 0; k < output_count; ++k)
    append_format(script, R"("%d" %d, "%d" %d%s)", k, k, k, k + finals,
                  k + 1 < output_count ? ", " : ")\n");
  script += "set ytics scale 0 (";
  for (int p = 0; p < record.pattern_count; ++p)
    append_format(script, "%s %d%s", gnuplot_tic_label(pattern_name(record, p)).c_str(), p,
                  p + 1 < record.pattern_count ? ", " : ")\n");
  script += "set label 1 " + gnuplot_string(pm::desired_heading);
  append_format(script, " at %.1f,-1 center\n", 0.5 * (output_count - 1));
  script += "set label 2 " + gnuplot_string(pm::final_heading);
  append_format(script, " at %.1f,-1 center\n", finals + 0.5 * (output_count - 1));
  script +=
      "grey(g) = int(g) * 0x10101\n"
      "plot $responses using 2:1:(0.45):(0.45):(grey($6)) "
      "with boxxyerror fillstyle solid 1.0 border rgb \"#808080\" linecolor rgb variable, \\\n";
  append_format(script,
                "     $responses using ($2 + %d):1:(0.45):(0.45):(grey($7)) "
                "with boxxyerror fillstyle solid 1.0 border rgb \"#808080\" linecolor rgb "
                "variable, \\\n"
                "     $responses using ($2 + %d):1:5:(grey($8)) "
                "with labels textcolor rgb variable font \",10\"\n",
                finals, finals);
  return script;
}

}  // namespace

std::string picture_script(const backprop_record& record, picture_kind kind,
                           const picture_target& target) {
  switch (kind) {
    case picture_kind::error: return error_script(record, target);
    case picture_kind::weights: return weights_script(record, target);
    case picture_kind::responses: return responses_script(record, target);
  }
  return {};
}
