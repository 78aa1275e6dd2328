// The opening of an input file.
#include "common/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* open_input_file(const char* name) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd == -1) return nullptr;
  struct stat status = {};
  std::FILE* file = nullptr;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != -1)
    file = fdopen(fd, "r");
  if (file == nullptr) close(fd);
  return file;
}
