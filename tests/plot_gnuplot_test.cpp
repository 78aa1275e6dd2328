// gnuplot that never finishes: a stand-in on PATH that starts a child and hangs. At the
// time limit its whole process group is ended, one line says so, and no file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(GnuplotTimeLimit, EndsAHangingGnuplotAndWhatItStarted) {
  const scratch_folder folder;
  const std::string here = std::filesystem::current_path();
  std::filesystem::create_directory("stand-in");
  // It runs in the working folder, where it leaves its own and its child's process ids.
  scratch_folder::write_file("stand-in/gnuplot",
                             "#!/bin/sh\n"
                             "sleep 300 &\n"
                             "echo $! >child.pid\n"
                             "echo $$ >gnuplot.pid\n"
                             "exec sleep 300\n");
  chmod("stand-in/gnuplot", 0755);
  const char* const given_path = std::getenv("PATH");
  const std::string path = given_path != nullptr ? given_path : "/usr/bin:/bin";
  setenv("PATH", (here + "/stand-in:" + path).c_str(), 1);
  std::signal(SIGPIPE, SIG_IGN);

  static plot_state state{};
  state.output = output_kind::png;
  state.record_name = NEURODES_SOURCE_DIR "/tests/plot/three-patterns-seed-1.out";
  state.gnuplot_seconds = 2;
  ASSERT_TRUE(load_record(state.record_name, state.record).ok());
  const outcome made = make_outputs(state);
  setenv("PATH", path.c_str(), 1);

  EXPECT_EQ("backprop-error.png: gnuplot did not finish within 2 seconds; ended it", made.why());
  EXPECT_TRUE(process_ended("gnuplot.pid"));
  EXPECT_TRUE(process_ended("child.pid"));
  // Nothing but the stand-in and the two process ids.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name == "stand-in" || name == "gnuplot.pid" || name == "child.pid") << name;
    ++files;
  }
  EXPECT_EQ(3, files);
}

}  // namespace
