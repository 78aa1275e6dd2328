// The output files. A temporary file gets the permissions that the umask gives a new
// file, as if it had been created by its name. Putting a set in place takes for each
// name at most a rename aside and a rename into place, all within one holding of the
// stop signals; undoing it takes the renames back in the reverse order.
#include "output_set/output_set.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "output_set/messages.hpp"
#include "output_set/stop_signals.hpp"
#include "text/formatted.hpp"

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

// A new hidden file for name in path, ".NAME.XXXXXX" filled in; its descriptor, or -1
// with errno set.
int create_hidden(const std::string& name, std::string& path) {
  path = "." + name + ".XXXXXX";
  return mkstemp(path.data());
}

void remove_temporary(const staged_file& file) {
  const held_stop_signals held;
  unlink(file.temporary.c_str());
  forget_temporary(file.temporary);
}

// Moves the old file of file.name, if any, aside, then the new one, if any, into place.
// A folder under the name is refused, as a rename onto it would be.
outcome put_in_place(staged_file& file) {
  struct stat old = {};
  if (lstat(file.name.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return file_failure(file.name, EISDIR);
    const int fd = create_hidden(file.name, file.aside);
    if (fd == -1 || close(fd) != 0 || std::rename(file.name.c_str(), file.aside.c_str()) != 0) {
      const int error = errno;
      if (fd != -1) unlink(file.aside.c_str());
      file.aside.clear();
      return file_failure(file.name, error);
    }
  } else if (errno != ENOENT) {
    return file_failure(file.name, errno);
  }
  if (file.temporary.empty()) return outcome::done();
  if (std::rename(file.temporary.c_str(), file.name.c_str()) != 0)
    return file_failure(file.name, errno);
  forget_temporary(file.temporary);  // it is the file of name now
  file.placed = true;
  return outcome::done();
}

// Puts back what put_in_place did to file: the old file where it was, or no file where
// there was none.
void take_back(staged_file& file) {
  if (!file.aside.empty())
    std::rename(file.aside.c_str(), file.name.c_str());  // over the new file, if placed
  else if (file.placed)
    unlink(file.name.c_str());
}

}  // namespace

outcome stage_file(output_set& set, const std::string& name, const std::string& bytes) {
  staged_file file = {name, "", "", false};
  int fd = -1;
  {
    const held_stop_signals held;
    fd = create_hidden(file.name, file.temporary);
    if (fd == -1) return file_failure(file.name, errno);
    watch_temporary(file.temporary);
  }
  const mode_t mask = umask(0);
  umask(mask);
  int error = 0;
  if (fchmod(fd, 0666 & ~mask) != 0 || write_all(fd, bytes) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    remove_temporary(file);
    return file_failure(file.name, error);
  }
  set.files.push_back(file);
  return outcome::done();
}

void stage_removal(output_set& set, const std::string& name) {
  set.files.push_back({name, "", "", false});
}

outcome commit_files(output_set& set) {
  {
    // A stop waits until the set is in place or put back.
    const held_stop_signals held;
    for (std::size_t n = 0; n < set.files.size(); ++n) {
      outcome placed = put_in_place(set.files[n]);
      if (placed.ok()) continue;
      for (std::size_t undone = n + 1; undone-- > 0;) take_back(set.files[undone]);
      discard_files(set);
      return placed;
    }
    // The set is in place: the old files go.
    for (const staged_file& file : set.files) {
      if (file.aside.empty()) continue;
      unlink(file.aside.c_str());
      if (!file.placed) set.removed.push_back(file.name);
    }
  }
  for (const staged_file& file : set.files)
    if (file.placed) std::printf(om::written, file.name.c_str());
  set.files.clear();
  return outcome::done();
}

void discard_files(output_set& set) {
  for (const staged_file& file : set.files)
    if (!file.temporary.empty() && !file.placed) remove_temporary(file);
  set.files.clear();
}
