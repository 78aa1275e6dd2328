// The file "kelscript": created empty in the current folder, and never written. A name
// that is not a regular file is refused before anything is shown of the patterns.
#pragma once

#include <cstdint>

#include "adaline/state.hpp"

// Opens "kelscript" for writing into script_file, emptying a file of that name, without
// ever waiting: 0, or -1 after "adaline: kelscript: REASON" on standard error when the
// name is a folder, a FIFO or a device, or cannot be opened without waiting. Any other
// failure (no permission, say) is not reported: script_file stays null and the program
// goes on, since nothing is ever written to it.
std::int16_t open_script_file(adaline_state& state);
