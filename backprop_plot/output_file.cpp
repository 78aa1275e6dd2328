// The output files. The temporary name is hidden (".NAME.XXXXXX") and the file gets the
// permissions that the umask gives a new file, as if it had been created by name.
#include "backprop_plot/output_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backprop_plot/messages.hpp"

namespace {

void report_write_error(const char* name) {
  std::fprintf(stderr, plot_messages::cannot_write, plot_messages::name, name,
               std::strerror(errno));
}

}  // namespace

std::int16_t make_output_file(const char* name,
                              const std::function<std::int16_t(const char* path)>& make) {
  std::string path = std::string(".") + name + ".XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd == -1) {
    report_write_error(name);
    return -1;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  if (make(path.c_str()) != 0) {
    unlink(path.c_str());
    return -1;
  }
  if (std::rename(path.c_str(), name) != 0) {
    report_write_error(name);
    unlink(path.c_str());
    return -1;
  }
  std::printf(plot_messages::written, name);
  return 0;
}

std::int16_t write_output_file(const char* name,
                               const std::function<void(std::FILE* file)>& write) {
  return make_output_file(name, [&](const char* path) -> std::int16_t {
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
      report_write_error(name);
      return -1;
    }
    write(file);
    const bool failed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failed) {
      report_write_error(name);
      return -1;
    }
    return 0;
  });
}
