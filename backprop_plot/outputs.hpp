// What backprop-plot makes of a record: the pictures as PNG or SVG files, all of them
// drawn on the terminal, or the tables. Each is made only where the record holds what it
// shows.
#pragma once

#include "backprop_plot/state.hpp"
#include "text/outcome.hpp"

// Done when everything asked for was made; failed with no output file changed. The files
// of the chosen kind that the record cannot give are removed, and named in
// state.removed.
outcome make_outputs(plot_state& state);
