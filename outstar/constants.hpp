// The constants dialogue: shows the activation group (A, T, t0) and then the learning
// group (F, G), and lets the user retype a whole group as often as wanted.
#pragma once

#include "outstar/state.hpp"

// The whole dialogue; the constants set here hold until the next one.
void change_constants(outstar_state& state);

enum class constants_group {
  activation,  // A, T and t0
  learning,    // F and G
};

// The values of one group, then the change question.
void show_constants(const outstar_state& state, constants_group group);
