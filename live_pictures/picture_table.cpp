// The live pictures' table. The texts are written here exactly as the page shows them;
// the shapes, bounds and the error curve's colours are the programs' and backprop-plot's.
#include "live_pictures/picture_table.hpp"

#include <cstddef>
#include <string_view>

#include "adaline/state.hpp"
#include "backprop/shape.hpp"
#include "backprop_plot/messages.hpp"
#include "backprop_plot/picture_scales.hpp"
#include "backprop_plot/picture_texts.hpp"
#include "backprop_record/messages.hpp"
#include "backprop_record/record.hpp"
#include "outstar/display.hpp"
#include "outstar/state.hpp"
#include "text/formatted.hpp"

namespace {

// The shade of each band of outstar's activity, from the lowest (blank on the console)
// to the highest ("%", as a cell of the desired pattern): from white to black.
constexpr const char* band_shades[] = {"#ffffff", "#d0d0d0", "#a0a0a0",
                                       "#707070", "#404040", "#000000"};
static_assert(std::size(band_shades) == std::size(activity_band_bounds) + 1);

// The band from which a cell counts as recalled in the sentence: " o ", 0.5 and more.
constexpr std::size_t recall_band = 3;

// The shortest "%g" of value that is exact for every bound here.
std::string number(double value) { return formatted("%.15g", value); }
std::string number(long long value) { return formatted("%lld", value); }

}  // namespace

std::string picture_table() {
  std::string table = "key\tnumber\ttext\n";
  const auto row = [&table](std::string_view key, std::string_view value, std::string_view text) {
    table.append(key).append("\t").append(value).append("\t").append(text).append("\n");
  };

  // Every picture: its ground, its ink (texts, axes) and its frames (of squares and
  // bars); the decimals of a number in a sentence for a screen reader; its
  // name before the run's first step; the word for a count of 0 in a sentence; the
  // Hinton diagrams' ground, the share of its cell that the largest weight's square
  // takes, the colours of a positive and a negative weight, and their legend (a square's
  // area is the weight's size, scaled to the picture's largest, {largest}).
  row("ground", "", "#ffffff");
  row("ink", "", "#000000");
  row("frame", "", "#808080");
  row("sentence decimals", "2", "");
  row("waiting", "", "The run as a picture, once it has taken its first step.");
  row("none", "", "none");
  row("hinton ground", "", "#909090");
  row("hinton share", number(hinton_share), "");
  row("hinton positive", "", "#ffffff");
  row("hinton negative", "", "#000000");
  row("hinton legend", "", "weights: white positive, black negative,");
  row("hinton scale", "", "a square's area the size; the largest {largest}");

  // outstar: the grid's shape; the bands of activity (band n from its number up) and the
  // shade each is drawn in; the bound the sentence counts from; the titles (of the step:
  // {time}, {run}); the mean activities' curve, its legends and colours, and the
  // background of each kind of run with its legend.
  row("outstar columns", number(static_cast<long long>(grid_columns)), "");
  row("outstar rows", number(static_cast<long long>(grid_rows)), "");
  row("outstar band 0 shade", "", band_shades[0]);
  for (std::size_t n = 0; n < std::size(activity_band_bounds); ++n) {
    const std::string key = formatted("outstar band %zu", n + 1);
    row(key, number(activity_band_bounds[n]), "");
    row(key + " shade", "", band_shades[n + 1]);
  }
  row("outstar recall bound", number(activity_band_bounds[recall_band - 1]), "");
  row("outstar step title", "", "time {time}, {run}");
  row("outstar activity title", "", "activity");
  row("outstar desired title", "", "desired");
  row("outstar weights title", "", "weights");
  row("outstar scale title", "", "activity, by band");
  row("outstar curve title", "", "mean activity");
  row("outstar curve xlabel", "", "time");
  row("outstar pattern mean", "", "the pattern's cells");
  row("outstar pattern mean colour", "", "#000000");
  row("outstar other mean", "", "the other cells");
  row("outstar other mean colour", "", "#1f77b4");
  row("outstar run train", "", "train");
  row("outstar run train colour", "", "#fbd5b5");
  row("outstar run decay", "", "decay");
  row("outstar run decay colour", "", "#e0e0e0");
  row("outstar run test", "", "test");
  row("outstar run test colour", "", "#c6e2c0");
  // {time}, {run}; {pattern_high} of the pattern's {pattern_cells} cells at {bound} or
  // more, {other_high} of the {other_cells} others; the weights from {lowest} to
  // {highest}; the means {pattern_mean} and {other_mean}.
  row("outstar grid sentence", "",
      "Time {time}, {run}: {pattern_high} of the pattern's {pattern_cells} cells at {bound} or "
      "more, {other_high} of the other {other_cells}; weights from {lowest} to {highest}.");
  row("outstar curve sentence", "",
      "Mean activity at time {time}: {pattern_mean} in the pattern's cells, {other_mean} in the "
      "others.");

  // adaline: the input grid's shape, the input's shade at 0 and at 1; the titles (of the
  // step: {step}, {pattern}), the
  // legends of the response and the desired answer, their colours, and the error curve's.
  row("adaline rows", number(static_cast<long long>(grid_size)), "");
  row("adaline columns", number(static_cast<long long>(grid_size)), "");
  row("adaline input off", "", "#ffffff");
  row("adaline input on", "", "#000000");
  row("adaline step title", "", "step {step}, pattern {pattern}");
  row("adaline input title", "", "input");
  row("adaline weights title", "", "weights");
  row("adaline answer title", "", "answer");
  row("adaline response", "", "response");
  row("adaline response colour", "", "#1f77b4");
  row("adaline desired", "", "desired");
  row("adaline desired colour", "", "#000000");
  row("adaline error title", "", "error (desired - response) after each change");
  row("adaline error xlabel", "", "step");
  row("adaline error colour", "", "#e00000");
  // {step}, {pattern}, {response}, {desired}, {error} = desired - response, {lowest},
  // {highest} of the weights; the count of {changes} and of those with an error.
  row("adaline grid sentence", "",
      "Step {step}, pattern {pattern}: response {response}, desired {desired}; weights from "
      "{lowest} to {highest}.");
  row("adaline error sentence", "",
      "Error {error} after step {step}; {wrong} of {changes} changes left an error.");

  // backprop: the error curve as backprop-plot draws it (title of its own), the passes it
  // keeps before it keeps every other one, the completion bound and its legend.
  const backprop_record no_record{};
  row("backprop title", "", "error of each pass, while it trains");
  row("backprop xlabel", "", plot_messages::error_xlabel);
  row("backprop ylabel", "", error_ylabel());
  row("backprop total", "", plot_messages::pass_total);
  row("backprop total colour", "", total_colour);
  for (int p = 0; p < max_patterns; ++p) {
    row(formatted("backprop pattern %d", p), "", formatted(record_messages::pattern_alone, p));
    row(formatted("backprop pattern %d colour", p), "", pattern_colours[p]);
  }
  const bound_line completion = bound_lines(no_record, false).front();
  row("backprop bound", number(completion.value), completion.legend);
  row("backprop bound colour", "", bound_colour);
  row("backprop kept passes", number(static_cast<long long>(kept_passes)), "");
  // {pass}, {iteration}, {total}; the {largest} error, of pattern {pattern}.
  row("backprop sentence", "",
      "Pass {pass}, iteration {iteration}: total error {total}, the largest {largest}, of "
      "pattern {pattern}.");
  return table;
}
