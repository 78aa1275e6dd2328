#!/usr/bin/env python3
"""Writes exponential/exponential_table.hpp: the constants of the exponential's short and long
paths, computed here with Python's decimal arithmetic at 80 digits, each rounded once to the
nearest double. Re-run after a change of the table's layout; the MPFR test checks every
entry.

    python3 scripts/make_exponential_table.py > exponential/exponential_table.hpp
"""
import math
from decimal import Decimal, getcontext

getcontext().prec = 80
STEPS = 512  # table entries: x = (512 k + j) ln2 / 512 + r
LN2 = Decimal(2).ln()


def rounded(value, bits):
    """value rounded to the nearest number of bits significant bits (ties to even), exact
    in 80 digits for the widths used here."""
    exponent = math.floor(math.log2(abs(float(value))))
    scale = Decimal(2) ** (bits - 1 - exponent)
    return (value * scale).to_integral_value() / scale


def double(value):
    return float(value)  # the nearest double: Python converts a Decimal correctly rounded


step = LN2 / STEPS
step_hi = rounded(step, 33)  # times any |n| <= 2^19 is exact
print("// The constants of the exponential's short and long paths, written by")
print("// scripts/make_exponential_table.py from 80-digit decimal arithmetic; do not edit.")
print("#pragma once\n")
print("namespace exponential_table {\n")
print(f"inline constexpr int steps = {STEPS};")
print("// steps / ln 2, rounded.")
print(f"inline constexpr double inverse_step = {double(STEPS / LN2).hex()};")
print("// ln 2 / steps = step_hi + step_lo: step_hi has 33 significant bits, so that n * step_hi")
print("// is exact for |n| <= 2^19, and step_lo is the rest, rounded.")
print(f"inline constexpr double step_hi = {double(step_hi).hex()};")
print(f"inline constexpr double step_lo = {double(step - step_hi).hex()};")
print("\n// 2^(j / 512) = hi + lo: hi has 26 significant bits, so that hi times a number of 26")
print("// bits is exact; lo is the rest, rounded (|lo| <= 2^-26, the pair within 2^-79).")
print("struct power_of_two {\n  double hi;\n  double lo;\n};")
print("inline constexpr power_of_two powers[steps] = {")
for j in range(STEPS):
    value = (LN2 * j / STEPS).exp()
    hi = rounded(value, 26)
    print(f"    {{{double(hi).hex()}, {double(value - hi).hex()}}},")
print("};\n")
ln2_fixed = int((LN2 * 2**192).to_integral_value())  # within 2^-193 of ln 2
print("// ln 2 in 192 fraction bits, rounded, least significant 64 bits first: for the exact")
print("// path.")
limbs = ", ".join(f"0x{(ln2_fixed >> (64 * n)) & (2**64 - 1):016x}" for n in range(3))
print(f"inline constexpr unsigned long long ln2_fraction[3] = {{{limbs}}};")
print("\n}  // namespace exponential_table")
