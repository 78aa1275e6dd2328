// e^x correctly rounded by GNU MPFR: the reference of the exponential's test and fuzz
// target.
#pragma once

#include <mpfr.h>

inline double mpfr_exponential(double x) {
  mpfr_t value;
  mpfr_init2(value, 53);
  mpfr_set_d(value, x, MPFR_RNDN);
  mpfr_exp(value, value, MPFR_RNDN);
  const double result = mpfr_get_d(value, MPFR_RNDN);
  mpfr_clear(value);
  return result;
}
