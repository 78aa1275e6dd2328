// The letters. A folder, a FIFO or a device of that name is not read, nor a file far
// larger than any training set; a read error is told with its reason.
#include "backprop_recall/letters.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backprop/training_set.hpp"
#include "backprop_recall/messages.hpp"
#include "common/input_file.hpp"

namespace rm = recall_messages;

namespace {

// Ten letters of 43 numbers take some hundreds of bytes, however laid out by hand; a
// larger file (of blanks or digits without end) would be read at length for nothing.
constexpr off_t most_letters_bytes = 1 << 20;

// The fault's one line.
void report_fault(const char* name, const training_set_reading& reading) {
  switch (reading.fault) {
    case training_set_fault::none: break;
    case training_set_fault::header:
      if (reading.count_read < 0)
        std::fprintf(stderr, rm::letters_empty, rm::name, name);
      else
        std::fprintf(stderr, rm::letters_header, rm::name, name, reading.count_read);
      break;
    case training_set_fault::count: std::fprintf(stderr, rm::letters_count, rm::name, name); break;
    case training_set_fault::layout:
      std::fprintf(stderr, rm::letters_layout, rm::name, name);
      break;
    case training_set_fault::input:
      std::fprintf(stderr, rm::letters_input, rm::name, name, reading.pattern);
      break;
    case training_set_fault::desired:
      std::fprintf(stderr, rm::letters_desired, rm::name, name, reading.pattern);
      break;
  }
}

}  // namespace

std::int16_t load_letters(recall_state& state) {
  const char* name = state.letters_name;
  const char* reason = nullptr;
  std::FILE* file = open_input_file(name, reason);
  if (file == nullptr) {
    std::fprintf(stderr, rm::letters_reason, rm::name, name, reason);
    return -1;
  }
  struct stat status = {};
  if (fstat(fileno(file), &status) == 0 && status.st_size > most_letters_bytes) {
    std::fclose(file);
    std::fprintf(stderr, rm::letters_too_large, rm::name, name);
    return -1;
  }
  backprop_state& network = state.network;
  errno = 0;
  const training_set_reading reading = read_training_file(network, file);
  // A read error ends the reading as the end of the file would: the reason is told
  // instead of what the reading then lacked.
  const int read_error = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
  std::fclose(file);
  if (read_error != 0) {
    std::fprintf(stderr, rm::letters_reason, rm::name, name, std::strerror(read_error));
    return -1;
  }
  if (reading.fault != training_set_fault::none) {
    report_fault(name, reading);
    return -1;
  }
  if (network.pattern_count < 1) {
    std::fprintf(stderr, rm::no_letters, rm::name, name, network.pattern_count);
    return -1;
  }
  std::memcpy(state.letters, network.inputs, sizeof state.letters);
  return 0;
}
