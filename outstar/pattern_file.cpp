// The pattern file reader. Words of any length are read through a bounded buffer of
// the 80 characters that can be examined; the rest of a long word is skipped.
#include "outstar/pattern_file.hpp"

#include <cstdio>

#include "common/input_file.hpp"
#include "common/text_input.hpp"
#include "outstar/messages.hpp"

namespace {

constexpr std::size_t examined_characters = 80;  // of each row's word

// "%d,%d": the comma must follow the first number directly. Returns the count of
// integers read, 0 to 2, or -1 when the file ends before the first.
std::int16_t scan_grid_size(std::FILE* file, std::int16_t& width, std::int16_t& height) {
  const std::int16_t first = scan_int(file, width);
  if (first != 1) return first;
  const int c = std::ferror(file) != 0 ? EOF : std::getc(file);
  if (c != ',') {
    if (c != EOF) std::ungetc(c, file);
    return 1;
  }
  return scan_int(file, height) == 1 ? 2 : 1;
}

// The read proper, once the file is open.
std::int16_t read_opened_file(outstar_state& state, std::FILE* file) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  const std::int16_t count = scan_grid_size(file, width, height);
  if (count != 2) {
    std::printf(outstar_messages::should_read_2, count);
    return -1;
  }
  if (width != grid_columns || height != grid_rows) {
    std::fputs(outstar_messages::pattern_invalid, stdout);
    std::printf(outstar_messages::wrong_grid, width, height, grid_columns, grid_rows);
    return -1;
  }
  for (std::int16_t row = 0; row < grid_rows; ++row) {
    char word[examined_characters];
    std::size_t length = 0;
    if (scan_word(file, word, sizeof word, length) != 1) {
      std::fputs(outstar_messages::insufficient_data, stdout);
      return -1;
    }
    if (read_pattern_row(state, std::string_view(word, length), row) != 0) return -1;
  }
  return 0;
}

}  // namespace

std::int16_t read_pattern_file(outstar_state& state) {
  return read_input_file(outstar_messages::name, "pattern",
                         [&](std::FILE* file) { return read_opened_file(state, file); });
}

std::int16_t read_pattern_row(outstar_state& state, std::string_view word, std::int16_t row) {
  if (word.size() > examined_characters) word = word.substr(0, examined_characters);
  std::int16_t filled = 0;
  for (const char c : word) {
    if (c == '0' || c == '1') state.desired_pattern[filled++][row] = c == '1' ? 1 : 0;
    if (filled == grid_columns) return 0;
  }
  return -1;
}
