// The opening of "kelscript". Linux empties a regular file only, whatever the flags, so
// a name refused after it is opened (a device, a FIFO with a reader) is left as it was.
#include "adaline/script_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "adaline/messages.hpp"
#include "common/input_file.hpp"
#include "common/messages.hpp"

namespace {

// Why a failed open refuses the name, or null when the failure goes unreported.
const char* refusal(int error) {
  switch (error) {
    case EISDIR:
    case EWOULDBLOCK:  // a lease held by another process would make the open wait
      return std::strerror(error);
    case ENXIO:  // a FIFO that no process reads, a socket, a device without its driver
      return common_messages::not_regular_file;
    default: return nullptr;
  }
}

}  // namespace

std::int16_t open_script_file(adaline_state& state) {
  // Without O_NONBLOCK, opening a FIFO would wait for a reader.
  const int fd = open(adaline_messages::script_file,
                      O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  const char* reason = nullptr;
  if (fd == -1) {
    reason = refusal(errno);
  } else {
    struct stat status = {};
    if (fstat(fd, &status) != 0)
      reason = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
      reason = common_messages::not_regular_file;
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
      state.script_file = fdopen(fd, "w");
    if (state.script_file == nullptr) close(fd);
  }
  if (reason == nullptr) return 0;
  report_file_failure(adaline_messages::name, adaline_messages::script_file, reason);
  return -1;
}
