// The formatting of text.
#include "text/formatted.hpp"

#include <cstdio>

namespace {

void append_list(std::string& text, const char* format, std::va_list arguments) {
  std::va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  if (length > 0) {
    const std::size_t at = text.size();
    // vsnprintf writes the terminating null too, one past the text's new end, which a
    // std::string always has room for.
    text.resize(at + static_cast<std::size_t>(length));
    std::vsnprintf(text.data() + at, static_cast<std::size_t>(length) + 1, format, again);
  }
  va_end(again);
}

}  // namespace

void append_format(std::string& text, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  append_list(text, format, arguments);
  va_end(arguments);
}

std::string formatted(const char* format, ...) {
  std::string text;
  std::va_list arguments;
  va_start(arguments, format);
  append_list(text, format, arguments);
  va_end(arguments);
  return text;
}
