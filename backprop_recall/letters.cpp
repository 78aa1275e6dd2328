// The letters. A folder, a FIFO or a device of that name is not read, nor a file far
// larger than any training set; a read error is told with its reason.
#include "backprop_recall/letters.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "backprop/training_set.hpp"
#include "backprop_recall/messages.hpp"
#include "common/input_file.hpp"
#include "text/formatted.hpp"

namespace rm = recall_messages;

namespace {

// Ten letters of 43 numbers take some hundreds of bytes, however laid out by hand; a
// larger file (of blanks or digits without end) would be read at length for nothing.
constexpr off_t most_letters_bytes = 1 << 20;

// Why the reading failed: the fault, after the file's name.
std::string fault_text(const char* name, const training_set_reading& reading) {
  switch (reading.fault) {
    case training_set_fault::none: break;
    case training_set_fault::header:
      if (reading.count_read < 0) return formatted(rm::letters_empty, name);
      return formatted(rm::letters_header, name, reading.count_read);
    case training_set_fault::count: return formatted(rm::letters_count, name);
    case training_set_fault::layout: return formatted(rm::letters_layout, name);
    case training_set_fault::input: return formatted(rm::letters_input, name, reading.pattern);
    case training_set_fault::desired: return formatted(rm::letters_desired, name, reading.pattern);
  }
  return {};
}

}  // namespace

outcome load_letters(recall_state& state) {
  const char* name = state.letters_name;
  const char* reason = nullptr;
  std::FILE* file = open_input_file(name, reason);
  if (file == nullptr) return outcome::failed(formatted(rm::letters_reason, name, reason));
  struct stat status = {};
  if (fstat(fileno(file), &status) == 0 && status.st_size > most_letters_bytes) {
    std::fclose(file);
    return outcome::failed(formatted(rm::letters_too_large, name));
  }
  backprop_state& network = state.network;
  errno = 0;
  const training_set_reading reading = read_training_file(network, file);
  // A read error ends the reading as the end of the file would: the reason is told
  // instead of what the reading then lacked.
  const int read_error = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
  std::fclose(file);
  if (read_error != 0)
    return outcome::failed(formatted(rm::letters_reason, name, std::strerror(read_error)));
  if (reading.fault != training_set_fault::none) return outcome::failed(fault_text(name, reading));
  if (network.pattern_count < 1)
    return outcome::failed(formatted(rm::no_letters, name, network.pattern_count));
  std::memcpy(state.letters, network.inputs, sizeof state.letters);
  return outcome::done();
}
