// Fuzzes the fixed-point formatter: for any double, width and precision it writes the
// very bytes that snprintf writes for "%*.*f".
#include <cstring>
#include <string_view>

#include "common/fixed_format.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double) + 2) return 0;
  double value = 0.0;
  std::memcpy(&value, data, sizeof value);
  const int width = data[sizeof value] % 40;  // the programs use 6 and 8
  const int precision = data[sizeof value + 1] % 6;
  char expected[fixed_max_length + 64];
  const int length = std::snprintf(expected, sizeof expected, "%*.*f", width, precision, value);
  char actual[fixed_max_length + 64];
  const char* end = append_fixed(actual, value, width, precision);
  MUST_HOLD(length >= 0 && std::string_view(expected, static_cast<std::size_t>(length)) ==
                               std::string_view(actual, static_cast<std::size_t>(end - actual)));
  return 0;
}
