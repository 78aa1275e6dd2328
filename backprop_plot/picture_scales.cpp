// The pictures' sizes, axes, lines, legends, sides and the weights' greys.
#include "backprop_plot/picture_scales.hpp"

#include <cinttypes>
#include <cmath>

#include "backprop/shape.hpp"
#include "text/formatted.hpp"

namespace {

// The size of each picture by its kind.
constexpr picture_size sizes[] = {{1200, 800}, {1500, 640}, {1200, 800}};

// Whether every error is above 0, so that a logarithmic axis can show them all.
bool all_errors_positive(const backprop_record& record) {
  for (const pass_row& row : record.passes) {
    if (row.total <= 0.0) return false;
    for (int p = 0; p < record.pattern_count; ++p)
      if (row.pattern_error[p] <= 0.0) return false;
  }
  return true;
}

// A step between the iteration ticks: a whole 1, 2 or 5 times a power of 10, so that
// about 5 to 10 ticks cover 0 to last.
std::int64_t iteration_step(std::int64_t last) {
  std::int64_t step = 1;
  for (;;) {
    for (const std::int64_t factor : {1, 2, 5})
      if (last / (factor * step) <= 10) return factor * step;
    step *= 10;
  }
}

// The step that gnuplot chooses of itself for the ticks of a linear axis spanning range
// (> 0), so that the axis is the one gnuplot would draw unasked.
double linear_step(double range) {
  const double power = std::pow(10.0, std::floor(std::log10(range)));
  const double places = 20.0 / (range / power);
  const double factor = places > 40    ? 0.05
                        : places > 20  ? 0.1
                        : places > 10  ? 0.2
                        : places > 4   ? 0.5
                        : places > 2   ? 1.0
                        : places > 0.5 ? 2.0
                                       : std::ceil(range / power);
  return factor * power;
}

// A tick's value and label as gnuplot's "%g" writes it.
axis_tick error_tick(double value) { return {value, formatted("%g", value)}; }

}  // namespace

picture_size size_of(picture_kind kind) { return sizes[static_cast<int>(kind)]; }

error_axes error_axes_of(const backprop_record& record) {
  error_axes axes = {};
  const std::int64_t last = record.passes.back().iteration > 0 ? record.passes.back().iteration : 1;
  axes.iteration_step = iteration_step(last);
  axes.points = record.pass_count < 20;
  axes.iteration_end = axes.points ? (last / axes.iteration_step + 1) * axes.iteration_step : last;
  for (std::int64_t t = 0; t <= axes.iteration_end; t += axes.iteration_step)
    axes.iteration_ticks.push_back({static_cast<double>(t), formatted("%" PRId64, t)});

  // The range of every error drawn, the bounds' lines included.
  double lowest = completion_bound;
  double highest = record.learning_error ? error_bound : completion_bound;
  for (const pass_row& row : record.passes) {
    lowest = std::fmin(lowest, row.total);
    highest = std::fmax(highest, row.total);
    for (int p = 0; p < record.pattern_count; ++p) {
      lowest = std::fmin(lowest, row.pattern_error[p]);
      highest = std::fmax(highest, row.pattern_error[p]);
    }
  }
  axes.logarithmic = all_errors_positive(record);
  if (axes.logarithmic) {
    const int low = static_cast<int>(std::floor(std::log10(lowest) + 1e-9));
    int high = static_cast<int>(std::ceil(std::log10(highest) - 1e-9));
    if (high == low) ++high;
    axes.error_low = std::pow(10.0, low);
    axes.error_high = std::pow(10.0, high);
    for (int d = low; d <= high; ++d) {
      const double decade = std::pow(10.0, d);
      axes.error_ticks.push_back(error_tick(decade));
      if (d < high)
        for (int m = 2; m <= 9; ++m) axes.error_minor_ticks.push_back(m * decade);
    }
  } else {
    const double bottom = std::fmin(0.0, lowest);
    const double range = highest - bottom;
    axes.error_step = linear_step(range > 0.0 ? range : 1.0);
    const double step = axes.error_step;
    axes.error_low = std::floor(bottom / step + 1e-9) * step;
    axes.error_high = std::fmax(std::ceil(highest / step - 1e-9) * step, axes.error_low + step);
    for (int n = 0; axes.error_low + n * step <= axes.error_high + step * 1e-9; ++n)
      axes.error_ticks.push_back(error_tick(axes.error_low + n * step));
  }
  return axes;
}

legend_layout error_legend_of(const backprop_record& record) {
  const int entries =
      1 + record.pattern_count + static_cast<int>(bound_lines(record, false).size());
  const int columns = entries < 3 ? entries : 3;
  return {columns, (entries + columns - 1) / columns};
}

double hinton_side(double weight, double largest) {
  return weight == 0.0 ? 0.0 : hinton_share * std::sqrt(std::fabs(weight) / largest);
}

int weight_grey(double weight) { return weight > 0.0 ? 255 : 0; }
