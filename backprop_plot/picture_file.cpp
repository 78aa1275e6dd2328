// The picture files' checks look at how a whole picture ends (and a PNG picture begins):
// one that gnuplot left unfinished lacks its end.
#include "backprop_plot/picture_file.hpp"

#include <string_view>

#include "backprop_plot/messages.hpp"
#include "text/formatted.hpp"

namespace pm = plot_messages;

outcome check_picture(const std::string& name, const std::string& bytes, output_kind format) {
  if (format == output_kind::svg) {
    const std::size_t end = bytes.find_last_not_of(" \t\r\n");
    constexpr std::string_view closing = "</svg>";
    if (end == std::string::npos || end + 1 < closing.size() ||
        bytes.compare(end + 1 - closing.size(), closing.size(), closing) != 0)
      return outcome::failed(formatted(pm::file_failed, name.c_str(), pm::svg_cut_short));
    return outcome::done();
  }
  // A PNG picture starts with its signature and ends with the IEND chunk: no data, its
  // type and its CRC.
  constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
  constexpr std::string_view iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  if (bytes.size() < signature.size() + iend.size() || bytes.compare(0, 8, signature) != 0 ||
      bytes.compare(bytes.size() - iend.size(), iend.size(), iend) != 0)
    return outcome::failed(formatted(pm::file_failed, name.c_str(), pm::png_cut_short));
  return outcome::done();
}

void set_svg_title(std::string& svg, const std::string& title) {
  const std::string given = std::string("<title>") + svg_name + "</title>";
  const std::size_t at = svg.find(given);
  if (at == std::string::npos) return;
  std::string escaped = "<title>";
  for (const char c : title) {
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else
      escaped += c;
  }
  svg.replace(at, given.size(), escaped + "</title>");
}
