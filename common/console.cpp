// Console readings on standard input, built on the stream readers of text_input.
#include "common/console.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "common/exit_status.hpp"
#include "common/floating_point.hpp"
#include "common/messages.hpp"
#include "common/text_input.hpp"

namespace {

// Runs one scan until it stores a value or input ends; past a non-number the rest of
// its line is discarded, so every retry consumes input and the loop ends.
template <typename Scan>
std::int16_t read_number(std::FILE* in, std::FILE* out, Scan scan) {
  for (;;) {
    std::fflush(out);
    const std::int16_t result = scan();
    if (result != 0) return result;
    skip_line(in);
    std::fputs(common_messages::please_enter_a_number, out);
  }
}

}  // namespace

void set_up_console() {
  if (isatty(fileno(stdout)) != 0) std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}

std::int16_t read_integer_from(std::FILE* in, std::FILE* out, std::int16_t& value) {
  return read_number(in, out, [&] { return scan_int(in, value); });
}

std::int16_t read_real_from(std::FILE* in, std::FILE* out, double& value) {
  return read_number(in, out, [&] { return scan_real(in, value); });
}

std::int16_t read_integer() {
  std::int16_t value = 0;
  if (read_integer_from(stdin, stdout, value) == -1) stop_at_end_of_input();
  return value;
}

double read_real() {
  double value = 0.0;
  if (read_real_from(stdin, stdout, value) == -1) stop_at_end_of_input();
  return checked(value);
}

std::int16_t read_character(char& c) {
  std::fflush(stdout);
  return scan_char(stdin, c);
}

void stop_at_end_of_input() {
  std::fputs(common_messages::end_of_input, stdout);
  std::exit(exit_status::failure);  // exit writes out and closes every open stream
}
