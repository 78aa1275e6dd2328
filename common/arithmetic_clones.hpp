// fastest_copy<body>(arguments): a function of the training arithmetic, body, called in
// the copy of it that the processor runs fastest. On x86-64 with GCC and glibc, body is
// compiled twice, for x86-64-v3 (AVX2) and for any x86-64, and the copy is chosen at the
// call from the features the C library found when the program started. Elsewhere body is
// called as it is. Both copies give the same bits: -ffp-contract=off keeps fused
// multiply-adds out of both. body must be always_inline (NEURODES_ARITHMETIC_BODY), so
// that each copy is compiled whole for its own processor.
//
// The choice is not left to the loader (GCC's target_clones): its resolvers run at every
// start, with some ten cpuid instructions, which cost a run that only prints its version
// a few hundredths of its time.
#pragma once

#include <utility>

// GCC only: clang 14 refuses the calls of the x86-64-v3 copy to the inlined helpers of the
// exponential, which take four doubles by value (common/exponential.cpp).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__GLIBC__)
#include <sys/platform/x86.h>

#define NEURODES_ARITHMETIC_BODY [[gnu::always_inline]] inline

namespace arithmetic_copies {

// Whether the processor and the system run x86-64-v3 code (the loader's tunables can
// turn its features off: GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2 takes the plain copy).
inline bool runs_x86_64_v3() {
  return CPU_FEATURE_ACTIVE(AVX) && CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI1) &&
         CPU_FEATURE_ACTIVE(BMI2) && CPU_FEATURE_ACTIVE(F16C) && CPU_FEATURE_ACTIVE(FMA) &&
         CPU_FEATURE_ACTIVE(LZCNT) && CPU_FEATURE_ACTIVE(MOVBE) && CPU_FEATURE_ACTIVE(OSXSAVE);
}

// The feature test above, made once: a program here runs on one thread.
inline signed char x86_64_v3_known = -1;

template <auto body, typename... Arguments>
[[gnu::target("arch=x86-64-v3")]] auto x86_64_v3_copy(Arguments&&... arguments) {
  return body(std::forward<Arguments>(arguments)...);
}

}  // namespace arithmetic_copies

template <auto body, typename... Arguments>
auto fastest_copy(Arguments&&... arguments) {
  using namespace arithmetic_copies;
  if (x86_64_v3_known < 0) x86_64_v3_known = runs_x86_64_v3() ? 1 : 0;
  if (x86_64_v3_known != 0) return x86_64_v3_copy<body>(std::forward<Arguments>(arguments)...);
  return body(std::forward<Arguments>(arguments)...);
}

#else

#define NEURODES_ARITHMETIC_BODY inline

template <auto body, typename... Arguments>
auto fastest_copy(Arguments&&... arguments) {
  return body(std::forward<Arguments>(arguments)...);
}

#endif
