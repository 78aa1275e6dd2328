// The exponential with its overflow report.
#include "common/exponential.hpp"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "common/messages.hpp"

double exponential(double x) {
  if (x >= 709.7822265625) {
    std::fprintf(stderr, common_messages::math_error, "exp", "OVERFLOW");
    return DBL_MAX;
  }
  if (x <= -708.39599609375) return 0.0;
  return std::exp(x);
}
