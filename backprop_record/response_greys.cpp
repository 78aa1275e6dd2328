// The greys of a response.
#include "backprop_record/response_greys.hpp"

#include <cmath>

namespace {

// Clamping first keeps the grey within 0 to 255.
double level(double value) { return value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value; }

}  // namespace

int response_grey(double value) {
  // 0.5 gives 127.5, which lround rounds up to 128.
  return static_cast<int>(std::lround(255.0 * (1.0 - level(value))));
}

// Exactly 0.5 still gets black.
int response_label_grey(double value) { return level(value) > 0.5 ? 255 : 0; }
