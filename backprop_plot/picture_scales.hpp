// What each picture of a record decides beside its texts, decided once for the gnuplot
// scripts and for the tables that --data writes, from which the web page draws: the
// pictures' sizes, the error curve's axes, whether its passes are drawn as points, its
// lines' widths and its legend's layout, and the side and grey of a weight's square in
// the Hinton diagrams. The greys of the responses are in backprop_record/, which
// backprop-recall shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backprop_plot/picture_texts.hpp"
#include "backprop_record/record.hpp"

// The size of a picture in pixels.
struct picture_size {
  int width;
  int height;
};
picture_size size_of(picture_kind kind);

// A tick of an axis: where it is, and its label as drawn.
struct axis_tick {
  double value;
  std::string label;
};

// The error curve's axes. The iterations run from 0 to iteration_end, ticked from 0 every
// iteration_step (a whole 1, 2 or 5 times a power of 10, some 5 to 10 ticks); with fewer
// than 20 passes the passes are drawn as points too, so that even one shows, and the last
// is kept off the edge by one tick more. The errors fall by orders of magnitude, so their
// axis is logarithmic where every error is above 0 (whole decades, ticked at each, with
// minor ticks at 2 to 9 times it), else linear, ticked every error_step from
// error_low, as gnuplot would choose them; either range holds every error and bound.
struct error_axes {
  std::int64_t iteration_end;  // >= 1
  std::int64_t iteration_step;
  std::vector<axis_tick> iteration_ticks;
  bool points;
  bool logarithmic;
  double error_low;
  double error_high;
  double error_step;  // linear only; 0 on a logarithmic axis
  std::vector<axis_tick> error_ticks;
  std::vector<double> error_minor_ticks;  // logarithmic only
};
// The record must hold a pass.
error_axes error_axes_of(const backprop_record& record);

// The widths of the error curve's lines in pixels: the total's, each pattern's and a
// bound's; and the radius of a pass's point, where the passes are drawn as points.
inline constexpr double total_line_width = 3.0;
inline constexpr double pattern_line_width = 1.5;
inline constexpr double bound_line_width = 2.0;
inline constexpr double pass_point_radius = 3.6;
// gnuplot's pointsize for a point of pass_point_radius: its pointtype 7 at pointsize 1 is
// a disc of 6 pixels' radius.
inline constexpr double gnuplot_point_size = pass_point_radius / 6.0;

// The error curve's legend below its axes, an entry a line in the order drawn (the total,
// each pattern, each bound): in at most 3 columns, filled downwards, in as few rows as
// that takes.
struct legend_layout {
  int columns;  // 1..3
  int rows;     // >= 1
};
legend_layout error_legend_of(const backprop_record& record);

// The side of a weight's square in its Hinton diagram, a share of its cell: hinton_share
// times the root of its size relative to largest, the largest size in its layer (0 where
// the weight is 0), so that the square's area is the size. The page's live pictures draw
// their weights by the same share.
inline constexpr double hinton_share = 0.9;
double hinton_side(double weight, double largest);

// The grey of a weight's square: white (255) for a positive weight, black (0) for a
// negative one.
int weight_grey(double weight);
