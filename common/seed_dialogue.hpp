// The seed dialogue that opens every program: its prompt, the typed seed, the seeding.
#pragma once

#include "common/random_source.hpp"

// Prints the prompt, reads an integer from the console and seeds the source with it.
void ask_seed(random_source& source, const char* prompt);
