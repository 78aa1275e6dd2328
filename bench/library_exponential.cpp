// The exponentials of the training arithmetic taken from the C library's exp instead of
// the correctly rounded ones: the benchmark linked with this (and -Wl,--wrap for
// exponentials()) times the training against glibc's exp.
#include <cmath>

extern "C" void __wrap__Z12exponentialsPKdPdi(  // NOLINT(bugprone-reserved-identifier)
    const double* x, double* e, int count) {
  for (int i = 0; i < count; ++i) e[i] = std::exp(x[i]);
}
