// The outputs. Each file is made whole under a temporary name first (output_file).
#include "backprop_plot/outputs.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backprop_plot/character_diagrams.hpp"
#include "backprop_plot/gnuplot.hpp"
#include "backprop_plot/messages.hpp"
#include "backprop_plot/output_file.hpp"
#include "backprop_plot/pictures.hpp"
#include "backprop_plot/tables.hpp"

namespace pm = plot_messages;

namespace {

using script_writer = void (*)(std::FILE*, const backprop_record&, const picture_terminal&);

// One picture file of the size given ("1200,750"), drawn by gnuplot.
std::int16_t make_picture(const backprop_record& record, const char* picture, bool svg,
                          const char* size, script_writer write) {
  const std::string name = std::string(picture) + (svg ? pm::svg : pm::png);
  const std::string setting =
      svg ? std::string("set terminal svg size ") + size + " font \"sans,13\" background \"white\""
          : std::string("set terminal pngcairo size ") + size + " font \"sans,11\"";
  return make_output_file(name.c_str(), [&](const char* path) {
    return run_gnuplot(name.c_str(), stdout, [&](std::FILE* script) {
      write(script, record, {setting.c_str(), path, false});
    });
  });
}

std::int16_t make_picture_files(const backprop_record& record, bool svg) {
  if (make_picture(record, pm::error_picture, svg, "1200,750", write_error_script) != 0) return -1;
  if (!record.weights_posted) return 0;
  return make_picture(record, pm::weights_picture, svg, "1500,640", write_weights_script);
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

std::int16_t draw_in_terminal(const backprop_record& record) {
  int columns = 0;
  int lines = 0;
  terminal_size(columns, lines);
  // One line is left for the prompt that follows.
  const std::string setting =
      "set terminal dumb size " + std::to_string(columns) + "," + std::to_string(lines - 1);
  if (run_gnuplot(pm::terminal_picture, stdout, [&](std::FILE* script) {
        write_error_script(script, record, {setting.c_str(), nullptr, true});
      }) != 0)
    return -1;
  if (record.weights_posted) write_character_diagrams(stdout, record);
  return 0;
}

std::int16_t write_tables(const backprop_record& record) {
  if (write_output_file(pm::error_table,
                        [&](std::FILE* file) { write_error_table(file, record); }) != 0)
    return -1;
  if (!record.weights_posted) return 0;
  return write_output_file(pm::weights_table,
                           [&](std::FILE* file) { write_weight_table(file, record); });
}

}  // namespace

std::int16_t make_outputs(const plot_state& state) {
  switch (state.output) {
    case output_kind::png: return make_picture_files(state.record, false);
    case output_kind::svg: return make_picture_files(state.record, true);
    case output_kind::terminal: return draw_in_terminal(state.record);
    case output_kind::data: return write_tables(state.record);
  }
  return -1;
}
