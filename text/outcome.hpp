// The one shape of an answer from an operation on a file or on gnuplot: done, or failed
// with why, the text told on the error stream after the program's name, as a line of
// its own ("backprop-error.png: No space left on device").
#pragma once

#include <string>
#include <utility>

class [[nodiscard]] outcome {
 public:
  static outcome done() { return outcome(std::string()); }
  // why is never empty.
  static outcome failed(std::string why) { return outcome(std::move(why)); }

  [[nodiscard]] bool ok() const { return why_.empty(); }
  // What failed and why; empty when done.
  [[nodiscard]] const std::string& why() const { return why_; }

 private:
  explicit outcome(std::string why) : why_(std::move(why)) {}
  std::string why_;
};
