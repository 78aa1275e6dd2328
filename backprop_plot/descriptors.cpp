// The whole writes and reads.
#include "backprop_plot/descriptors.hpp"

#include <unistd.h>

#include <cerrno>

// Short counts advance the offset: if 4 of 10 bytes go out, the next call sends the other 6. Empty
// text succeeds without a write.
int write_all(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = write(fd, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

// After a failure, text keeps whatever was appended before it.
int read_all(int fd, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count == 0) return 0;
    // An interrupted read delivered nothing, so repeating it loses no bytes.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    text.append(buffer, static_cast<std::size_t>(count));
  }
}
