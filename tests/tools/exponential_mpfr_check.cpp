// Checks what exponential_dump wrote, on any machine, against GNU MPFR: both
// results of every argument must be MPFR's e^x. Prints the count; status 1 on a
// mismatch (the first few are listed), or when nothing came.
#include <cstdio>

#include "tests/mpfr_exponential.hpp"

int main() {
  double results[3];
  long count = 0;
  long wrong = 0;
  while (std::fread(results, sizeof results, 1, stdin) == 1) {
    ++count;
    const double expected = mpfr_exponential(results[0]);
    if (results[1] == expected && results[2] == expected) continue;
    if (++wrong <= 10)
      std::printf("mismatch: x = %a, exact %a, rounded %a, MPFR %a\n", results[0], results[1],
                  results[2], expected);
  }
  std::printf("%ld arguments, %ld not MPFR's\n", count, wrong);
  return count == 0 || wrong != 0 ? 1 : 0;
}
