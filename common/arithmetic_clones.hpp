// NEURODES_ARITHMETIC_CLONES, put before a function of the training arithmetic: on x86-64,
// with GCC, the function is compiled twice, for x86-64-v3 (AVX2) and for any
// x86-64, and the loader picks the copy the processor runs; elsewhere it is plain. Both
// copies give the same bits: -ffp-contract=off keeps fused multiply-adds out of both.
// Only for a function called from its own file: GCC and clang 14 disagree on how a file
// that merely declares it calls it.
#pragma once

// GCC only: clang 14 refuses the calls of the x86-64-v3 copy to the inlined helpers of the
// exponential, which take four doubles by value (common/exponential.cpp).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define NEURODES_ARITHMETIC_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define NEURODES_ARITHMETIC_CLONES
#endif
