// The scripts. The data go in as datablocks of the tables' text; the only names in a
// script are the program's own output names, never anything read or typed.
#include "backprop_plot/pictures.hpp"

#include <cinttypes>

#include "backprop_plot/tables.hpp"

namespace {

// The terminal, the output and the table as the datablock named block.
void write_start(std::FILE* script, const picture_terminal& terminal, const char* block,
                 void (*write_table)(std::FILE*, const backprop_record&),
                 const backprop_record& record) {
  std::fprintf(script, "%s\n", terminal.setting);
  if (terminal.output != nullptr) std::fprintf(script, "set output \"%s\"\n", terminal.output);
  std::fputs("set datafile separator tab\nset datafile columnheaders\n", script);
  std::fprintf(script, "%s << EOD\n", block);
  write_table(script, record);
  std::fputs("EOD\n", script);
}

// The end of the run as the record tells it, for the error curve's title.
void write_run_end(std::FILE* script, const backprop_record& record) {
  const std::int64_t iterations = record.passes.back().iteration + 1;
  if (record.end == record_end::complete || record.end == record_end::inside_final ||
      record.end == record_end::inside_weights) {
    std::fprintf(script,
                 record.learning_error ? "error in learning after %" PRId64 " iterations"
                                       : "training complete after %" PRId64 " iterations",
                 iterations);
  } else {
    std::fprintf(script, "record cut short after pass %" PRId64, record.pass_count);
  }
}

// Whether every error is above 0, so that a logarithmic axis can show them all.
bool all_errors_positive(const backprop_record& record) {
  for (const pass_row& row : record.passes) {
    if (row.total <= 0.0) return false;
    for (int p = 0; p < record.pattern_count; ++p)
      if (row.pattern_error[p] <= 0.0) return false;
  }
  return true;
}

}  // namespace

void write_error_script(std::FILE* script, const backprop_record& record,
                        const picture_terminal& terminal) {
  write_start(script, terminal, "$error", write_error_table, record);
  std::fprintf(script, "set title \"Error of each pass: %" PRId64 " passes, ", record.pass_count);
  write_run_end(script, record);
  std::fputs("\"\n", script);
  std::fputs(
      "set xlabel \"iteration (the last presentation of the pass)\"\n"
      "set ylabel \"error (sum of |desired - actual| over the 8 outputs)\"\n"
      "set key autotitle columnheader\n",
      script);
  std::fprintf(script, "set xrange [0:%" PRId64 "]\n",
               record.passes.back().iteration > 0 ? record.passes.back().iteration : 1);
  // The errors fall by orders of magnitude, so a logarithmic axis where it can show them.
  if (all_errors_positive(record)) std::fputs("set logscale y\n", script);
  const bool text = terminal.text;
  if (text) {
    std::fputs("set key below horizontal\nset ylabel \"error\" norotate\n", script);
  } else {
    std::fputs(
        "set grid\n"
        "set key outside right top\n"
        "# Ten colours told apart easily, one a pattern, none of them the total's black.\n"
        "colours = \"#1f77b4 #ff7f0e #2ca02c #d62728 #9467bd #8c564b #e377c2 #7f7f7f #bcbd22 "
        "#17becf\"\n",
        script);
  }
  // On a character terminal each pattern's points are its number and the total's "*". In
  // a picture a few passes are drawn as points too, so that even one pass shows.
  const char* style = record.pass_count < 20 ? "linespoints pointtype 7 pointsize 0.6" : "lines";
  std::fputs("plot $error using 2:3 ", script);
  if (text)
    std::fputs("with points pointtype \"*\"", script);
  else
    std::fprintf(script, "with %s linewidth 3 linecolor rgb \"black\"", style);
  std::fputs(" title \"pass total\", \\\n", script);
  if (record.pattern_count > 0) {
    std::fprintf(script, "     for [c=4:%d] $error using 2:c ", 3 + record.pattern_count);
    if (text)
      std::fputs("with points pointtype sprintf(\"%d\", c - 4), \\\n", script);
    else
      std::fprintf(script, "with %s linewidth 1.5 linecolor rgb word(colours, c - 3), \\\n", style);
  }
  std::fputs(text ? "     0.8 with lines title \"bound 0.8\"\n"
                  : "     0.8 with lines dashtype 2 linewidth 2 linecolor rgb \"red\" "
                    "title \"completion bound (0.8 a pattern)\"\n",
             script);
}

void write_weights_script(std::FILE* script, const backprop_record& record,
                          const picture_terminal& terminal) {
  write_start(script, terminal, "$weights", write_weight_table, record);
  std::fprintf(script, "middle = %.3f\noutput = %.3f\n", largest_middle_weight(record),
               largest_output_weight(record));
  std::fputs(
      "# A square's side is a weight's size relative to the layer's largest, its area\n"
      "# thus the size itself; white for positive, black for negative.\n"
      "side(w, largest) = 0.9 * sqrt(abs(w) / largest)\n"
      "shade(w) = w > 0 ? 0xffffff : 0x000000\n"
      "set multiplot layout 1,5 title \"backprop: the final weights (white positive, black "
      "negative; a square's area is the weight's size)\" font \",14\"\n"
      "set size ratio -1\n"
      "unset key\n"
      "set object 1 rectangle from graph 0,0 to graph 1,1 behind fillcolor rgb \"#909090\" "
      "fillstyle solid 1.0 noborder\n"
      "set xrange [-0.5:4.5]\nset yrange [6.5:-0.5]\nset xtics 0,1,4\nset ytics 0,1,6\n"
      "set xlabel \"column\"\nset ylabel \"line\"\n"
      "do for [i=0:3] {\n"
      "  set title sprintf(\"middle neurode %d\\nfrom the 35 inputs\\nlargest square %.3f\", i, "
      "middle)\n"
      "  plot $weights using (strcol(1) eq \"middle\" && $2 == i ? $5 : NaN):4:"
      "(side($6, middle) / 2):(side($6, middle) / 2):(shade($6)) "
      "with boxxyerror fillstyle solid 1.0 noborder linecolor rgb variable\n"
      "}\n"
      "set xrange [-0.5:3.5]\nset yrange [7.5:-0.5]\nset xtics 0,1,3\nset ytics 0,1,7\n"
      "set xlabel \"from middle neurode\"\nset ylabel \"output neurode\"\n"
      "set title sprintf(\"output layer\\nfrom the 4 middle neurodes\\nlargest square %.3f\", "
      "output)\n"
      "plot $weights using (strcol(1) eq \"output\" ? $5 : NaN):4:"
      "(side($6, output) / 2):(side($6, output) / 2):(shade($6)) "
      "with boxxyerror fillstyle solid 1.0 noborder linecolor rgb variable\n"
      "unset multiplot\n",
      script);
}
