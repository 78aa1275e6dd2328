// The constants dialogue: shows the activation group (A, T, t0) and then the learning
// group (F, G), and lets the user retype a whole group as often as wanted.
#pragma once

#include <cstdint>

#include "outstar/state.hpp"

// The whole dialogue; the constants set here hold until the next one.
void change_constants(outstar_state& state);

// The values of group 1 (A, T, t0) or group 2 (F, G), then the change question.
void show_constants(const outstar_state& state, std::int16_t group);
