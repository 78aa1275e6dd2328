// The opening of an input file, and the reason told when it fails.
#include "common/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::FILE* open_input_file(const char* name, const char*& reason) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd == -1) {
    reason = std::strerror(errno);
    return nullptr;
  }
  struct stat status = {};
  std::FILE* file = nullptr;
  errno = 0;
  if (fstat(fd, &status) != 0)
    reason = std::strerror(errno);
  else if (S_ISDIR(status.st_mode))
    reason = std::strerror(EISDIR);
  else if (!S_ISREG(status.st_mode))
    reason = common_messages::not_regular_file;
  else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == -1 ||
           (file = fdopen(fd, "r")) == nullptr)
    reason = std::strerror(errno != 0 ? errno : EIO);
  if (file == nullptr) close(fd);
  return file;
}

void report_file_failure(const char* program, const char* file, const char* reason) {
  // Standard output first, so that the two streams on one terminal or file keep their
  // order.
  std::fflush(stdout);
  std::fprintf(stderr, common_messages::file_failure, program, file, reason);
}
