// Console readings on standard input, built on the stream readers of text_input.
#include "common/console.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "common/floating_point.hpp"
#include "common/messages.hpp"
#include "common/text_input.hpp"

namespace {

// Runs one scan until it stores a value, with the retry and end-of-input rules.
template <typename Scan>
void read_number(Scan scan) {
  for (;;) {
    std::fflush(stdout);
    const std::int16_t result = scan();
    if (result == 1) return;
    if (result == -1) stop_at_end_of_input();
    skip_line(stdin);
    std::fputs(common_messages::please_enter_a_number, stdout);
  }
}

}  // namespace

void set_up_console() {
  if (isatty(fileno(stdout))) std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}

std::int16_t read_integer() {
  std::int16_t value = 0;
  read_number([&] { return scan_int(stdin, value); });
  return value;
}

double read_real() {
  double value = 0.0;
  read_number([&] { return scan_real(stdin, value); });
  return checked(value);
}

std::int16_t read_character(char& c) {
  std::fflush(stdout);
  return scan_char(stdin, c);
}

void stop_at_end_of_input() {
  std::fputs(common_messages::end_of_input, stdout);
  std::exit(1);  // exit writes out and closes every open stream
}
