// Fuzzes the console's number readings and the stream readers under them with input of
// any bytes: every reading ends, stores a value or reports the end of input, and the
// counts stay within -1 to the number of values asked for.
#include <cmath>
#include <vector>

#include "common/console.hpp"
#include "common/text_input.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static std::FILE* out = std::fopen("/dev/null", "w");
  // The first byte picks the readings; the rest is the input.
  const std::uint8_t plan = data[0];
  std::vector<char> bytes(data + 1, data + size);
  bytes.push_back('\0');  // fmemopen wants a non-empty buffer; the NUL is input too

  std::FILE* in = fmemopen(bytes.data(), bytes.size(), "r");
  MUST_HOLD(in != nullptr);
  std::size_t readings = 0;
  for (;;) {
    // Each reading that stores a value consumes input, so this ends.
    MUST_HOLD(++readings <= bytes.size() + 1);
    std::int16_t result = 0;
    if (((plan >> (readings % 8)) & 1U) != 0) {
      std::int16_t value = 0;
      result = read_integer_from(in, out, value);
    } else {
      double value = 0.0;
      result = read_real_from(in, out, value);
      if (result == 1) MUST_HOLD(!std::isnan(value));
    }
    MUST_HOLD(result == 1 || result == -1);
    if (result == -1) break;
  }
  std::fclose(in);

  in = fmemopen(bytes.data(), bytes.size(), "r");
  MUST_HOLD(in != nullptr);
  const auto asked = static_cast<std::int16_t>(1 + plan % 8);
  std::int16_t values[8];
  for (readings = 0; readings <= bytes.size() + 1; ++readings) {
    const std::int16_t count = scan_ints(in, values, asked);
    MUST_HOLD(count >= -1 && count <= asked);
    if (count == -1) break;
    if (count < asked) skip_line(in);  // past what stopped it, as the console does
  }
  MUST_HOLD(readings <= bytes.size() + 1);
  std::fclose(in);
  return 0;
}
