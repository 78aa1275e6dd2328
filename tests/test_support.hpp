// Test helpers: a fresh working folder for code that opens files by fixed names,
// scripted standard input, and the standard output that a piece of code prints.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

// Makes a fresh temporary folder the working folder for its lifetime.
class scratch_folder {
 public:
  scratch_folder() {
    char name[] = "/tmp/neurodes_test_XXXXXX";
    if (mkdtemp(name) == nullptr) ADD_FAILURE() << "cannot make a scratch folder";
    path_ = name;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~scratch_folder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;

  // Writes a file of the given bytes into the folder.
  static void write_file(const char* name, const std::string& bytes) {
    std::FILE* file = std::fopen(name, "wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Makes standard input read the given bytes, from a temporary file.
inline void feed_stdin(const std::string& bytes) {
  char path[] = "/tmp/neurodes_stdin_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_NE(-1, fd);
  ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(fd, bytes.data(), bytes.size()));
  close(fd);
  ASSERT_NE(nullptr, std::freopen(path, "r", stdin));
  unlink(path);
}

// What the code prints to standard output.
inline std::string printed_by(const std::function<void()>& code) {
  testing::internal::CaptureStdout();
  code();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}
