// gnuplot that never finishes, or prints without end: a stand-in on PATH that starts a
// child and hangs, or floods its output. At the time limit, or past the most it may
// print, its whole process group is ended, one line says so, and no file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "backprop_plot/outputs.hpp"
#include "backprop_plot/state.hpp"
#include "backprop_record/record_file.hpp"
#include "test_support.hpp"

namespace {

// Whether the process has ended: gone, or a zombie not yet reaped by its new parent.
// A killed process ends a moment after the kill: it is given up to 5 seconds.
bool process_ended(const std::string& pid_file) {
  std::ifstream in(pid_file);
  std::string pid;
  if (!(in >> pid)) return false;
  for (int tries = 0; tries < 500; ++tries) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string field;
    std::string name;
    std::string state;
    if (!(stat >> field >> name >> state) || state == "Z") return true;
    usleep(10000);
  }
  return false;
}

// The PNG pictures of a small record drawn by a stand-in gnuplot that starts the child
// command in the background and then runs main_command, with 2 seconds for a picture;
// both leave their process ids in the working folder. What make_outputs answered.
outcome drawn_by_stand_in(const std::string& child_command, const std::string& main_command) {
  const std::string here = std::filesystem::current_path();
  std::filesystem::create_directory("stand-in");
  scratch_folder::write_file("stand-in/gnuplot", "#!/bin/sh\n" + child_command +
                                                     " &\n"
                                                     "echo $! >child.pid\n"
                                                     "echo $$ >gnuplot.pid\n"
                                                     "exec " +
                                                     main_command + "\n");
  chmod("stand-in/gnuplot", 0755);
  const char* const given_path = std::getenv("PATH");
  const std::string path = given_path != nullptr ? given_path : "/usr/bin:/bin";
  setenv("PATH", (here + "/stand-in:" + path).c_str(), 1);
  std::signal(SIGPIPE, SIG_IGN);

  static plot_state state{};
  state.output = output_kind::png;
  state.record_name = NEURODES_SOURCE_DIR "/tests/fixtures/plot/three-patterns-seed-1.out";
  state.gnuplot_seconds = 2;
  EXPECT_TRUE(load_record(state.record_name, state.record).ok());
  outcome made = make_outputs(state);
  setenv("PATH", path.c_str(), 1);
  return made;
}

// Both processes ended, and nothing left but the stand-in and the two process ids.
void expect_all_ended() {
  EXPECT_TRUE(process_ended("gnuplot.pid"));
  EXPECT_TRUE(process_ended("child.pid"));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name == "stand-in" || name == "gnuplot.pid" || name == "child.pid") << name;
    ++files;
  }
  EXPECT_EQ(3, files);
}

TEST(GnuplotTimeLimit, EndsAHangingGnuplotAndWhatItStarted) {
  const scratch_folder folder;
  const outcome made = drawn_by_stand_in("sleep 300", "sleep 300");
  EXPECT_EQ("backprop-error.png: gnuplot did not finish within 2 seconds; ended it", made.why());
  expect_all_ended();
}

// Both write to the picture's pipe: the child's bytes count as gnuplot's.
TEST(GnuplotOutputLimit, EndsAGnuplotPrintingWithoutEndWellBeforeItsTimeLimit) {
  const scratch_folder folder;
  const auto start = std::chrono::steady_clock::now();
  const outcome made = drawn_by_stand_in("cat /dev/zero", "cat /dev/zero");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ("backprop-error.png: gnuplot printed more than 64 MiB; ended it", made.why());
  expect_all_ended();
}

}  // namespace
