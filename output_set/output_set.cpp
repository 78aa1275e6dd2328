// The output files. A temporary file gets the permissions that the umask gives a new
// file, as if it had been created by its name.
#include "output_set/output_set.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/text.hpp"
#include "output_set/messages.hpp"
#include "output_set/stop_signals.hpp"

namespace om = output_set_messages;

namespace {

// Writes all of bytes to fd: 0, or -1 with errno set.
int write_all(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

outcome file_failure(const std::string& name, int error) {
  return outcome::failed(formatted(om::file_failed, name.c_str(), std::strerror(error)));
}

void remove_temporary(const staged_file& file) {
  const held_stop_signals held;
  unlink(file.temporary.c_str());
  forget_temporary(file.temporary.c_str());
}

// A new temporary file for file.name, watched; its descriptor, or -1 with errno set.
int create_temporary(staged_file& file) {
  file.temporary = "." + file.name + ".XXXXXX";
  const held_stop_signals held;
  const int fd = mkstemp(file.temporary.data());
  if (fd != -1) watch_temporary(file.temporary.c_str());
  return fd;
}

}  // namespace

outcome stage_file(std::vector<staged_file>& staged, const std::string& name,
                   const std::string& bytes) {
  staged_file file = {name, ""};
  const int fd = create_temporary(file);
  if (fd == -1) return file_failure(file.name, errno);
  const mode_t mask = umask(0);
  umask(mask);
  int error = 0;
  if (fchmod(fd, 0666 & ~mask) != 0 || write_all(fd, bytes) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    remove_temporary(file);
    return file_failure(file.name, error);
  }
  staged.push_back(file);
  return outcome::done();
}

outcome commit_files(std::vector<staged_file>& staged) {
  for (std::size_t n = 0; n < staged.size(); ++n) {
    const staged_file file = staged[n];
    const held_stop_signals held;
    if (std::rename(file.temporary.c_str(), file.name.c_str()) != 0) {
      const int error = errno;
      staged.erase(staged.begin(), staged.begin() + static_cast<std::ptrdiff_t>(n));
      discard_files(staged);
      return file_failure(file.name, error);
    }
    forget_temporary(file.temporary.c_str());
    std::printf(om::written, file.name.c_str());
  }
  staged.clear();
  return outcome::done();
}

void discard_files(std::vector<staged_file>& staged) {
  for (const staged_file& file : staged) remove_temporary(file);
  staged.clear();
}

outcome remove_stale_file(const std::string& name, std::vector<std::string>& removed) {
  if (unlink(name.c_str()) == 0)
    removed.push_back(name);
  else if (errno != ENOENT)
    return file_failure(name, errno);
  return outcome::done();
}
