// A picture's file as gnuplot printed it, before it joins the output set: the check that
// it is a whole PNG or SVG picture, and the SVG picture's title.
#pragma once

#include <string>

#include "backprop_plot/state.hpp"
#include "text/outcome.hpp"

// gnuplot's name for an SVG picture, which it also makes the picture's title;
// set_svg_title puts the picture's own title in its place.
inline constexpr char svg_name[] = "backprop_plot";

// Whether the bytes gnuplot printed for the file name are a whole picture of the format
// (png or svg): failed with the name and what is missing.
outcome check_picture(const std::string& name, const std::string& bytes, output_kind format);

// Puts title in place of the title gnuplot gives an SVG picture.
void set_svg_title(std::string& svg, const std::string& title);
