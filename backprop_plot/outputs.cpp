// The outputs, one straight sequence each: the script, gnuplot, the check of what it
// printed, the temporary file; and once every file is whole, the renames.
#include "backprop_plot/outputs.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backprop_plot/character_diagrams.hpp"
#include "backprop_plot/gnuplot.hpp"
#include "backprop_plot/messages.hpp"
#include "backprop_plot/picture_file.hpp"
#include "backprop_plot/picture_texts.hpp"
#include "backprop_plot/pictures.hpp"
#include "backprop_plot/tables.hpp"
#include "output_set/output_set.hpp"

namespace pm = plot_messages;

namespace {

std::string table_of(const backprop_record& record, picture_kind kind) {
  switch (kind) {
    case picture_kind::error: return error_table(record);
    case picture_kind::weights: return weight_table(record);
    case picture_kind::responses: return response_table(record);
  }
  return {};
}

outcome stage_picture(output_set& set, const plot_state& state, picture_kind kind) {
  const output_kind format = state.output;
  const std::string name = output_file_name(kind, format);
  std::string bytes;
  outcome drawn = run_gnuplot(name.c_str(), picture_script(state.record, kind, {format, 0, 0}),
                              state.gnuplot_seconds, bytes);
  if (!drawn.ok()) return drawn;
  outcome whole = check_picture(name, bytes, format);
  if (!whole.ok()) return whole;
  if (format == output_kind::svg) set_svg_title(bytes, picture_title(state.record, kind));
  return stage_file(set, name, bytes);
}

outcome make_files(plot_state& state) {
  const backprop_record& record = state.record;
  output_set set;
  for (const picture_kind kind : picture_kinds) {
    if (!record_holds(record, kind)) continue;
    outcome made =
        state.output == output_kind::data
            ? stage_file(set, output_file_name(kind, state.output), table_of(record, kind))
            : stage_picture(set, state, kind);
    if (!made.ok()) {
      discard_files(set);
      return made;
    }
  }
  // Beside the tables, the texts that their pictures draw.
  if (state.output == output_kind::data) {
    outcome made = stage_file(set, std::string(pm::texts_file) + pm::table, text_table(record));
    if (!made.ok()) {
      discard_files(set);
      return made;
    }
  }
  // No file of the kind is left beside these that shows an earlier record.
  for (const picture_kind kind : picture_kinds)
    if (!record_holds(record, kind)) stage_removal(set, output_file_name(kind, state.output));
  outcome committed = commit_files(set);
  state.removed = set.removed;
  return committed;
}

// Columns and lines of the terminal: the window's on standard output, else COLUMNS and
// LINES, else 80 by 24; kept within what a picture can use.
void terminal_size(int& columns, int& lines) {
  columns = 80;
  lines = 24;
  struct winsize window = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
    columns = window.ws_col;
    lines = window.ws_row;
  } else {
    if (const char* value = std::getenv("COLUMNS")) columns = std::atoi(value);
    if (const char* value = std::getenv("LINES")) lines = std::atoi(value);
  }
  columns = columns < 40 ? 40 : columns > 1000 ? 1000 : columns;
  lines = lines < 15 ? 15 : lines > 1000 ? 1000 : lines;
}

// The whole text is made before any of it is written: a failure prints nothing.
outcome draw_in_terminal(const plot_state& state) {
  const backprop_record& record = state.record;
  picture_target target = {output_kind::terminal, 0, 0};
  terminal_size(target.columns, target.lines);
  std::string curve;
  outcome drawn =
      run_gnuplot(pm::terminal_picture, picture_script(record, picture_kind::error, target),
                  state.gnuplot_seconds, curve);
  if (!drawn.ok()) return drawn;
  std::string text;
  for (const char c : curve)
    if (c != '\f') text += c;  // gnuplot puts a form feed before each page
  if (record.weights_posted) text += weight_diagrams(record);
  if (record.responses_posted) text += response_rows(record);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return outcome::done();
}

}  // namespace

outcome make_outputs(plot_state& state) {
  if (state.output == output_kind::terminal) return draw_in_terminal(state);
  return make_files(state);
}
