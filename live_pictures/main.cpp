// live-pictures: the table of the web page's live pictures (picture_table.hpp) on
// standard output. The site's build runs it and serves the table beside the programs.
#include <cstdio>

#include "common/exit_status.hpp"
#include "live_pictures/picture_table.hpp"

int main() {
  const std::string table = picture_table();
  const bool written = std::fwrite(table.data(), 1, table.size(), stdout) == table.size();
  return std::fflush(stdout) == 0 && written ? exit_status::success : exit_status::failure;
}
