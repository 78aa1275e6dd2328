// What the fuzz targets share: a scratch working folder for the readers' fixed file
// names, the readers' messages sent to /dev/null, and a check that aborts on a finding.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Once per process: work in a fresh temporary folder, print nothing. The folder is in
// memory where the machine has /dev/shm: a file written per run is then ten times faster.
inline void enter_scratch_folder() {
  char in_memory[] = "/dev/shm/neurodes_fuzz_XXXXXX";
  char on_disk[] = "/tmp/neurodes_fuzz_XXXXXX";
  const char* folder = mkdtemp(in_memory);
  if (folder == nullptr) folder = mkdtemp(on_disk);
  if (folder == nullptr || chdir(folder) != 0) std::abort();
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
}

inline void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
}

// A finding: libFuzzer reports the abort with the input that caused it.
#define MUST_HOLD(condition)                                   \
  do {                                                         \
    if (!(condition)) {                                        \
      std::fprintf(stderr, "does not hold: %s\n", #condition); \
      std::abort();                                            \
    }                                                          \
  } while (0)
