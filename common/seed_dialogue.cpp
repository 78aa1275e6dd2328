// The seed dialogue.
#include "common/seed_dialogue.hpp"

#include <cstdio>

#include "common/console.hpp"

// Restarts the source from a typed number, discarding whatever state it had.
void ask_seed(random_source& source, const char* prompt) {
  std::fputs(prompt, stdout);
  seed_random(source, read_integer());
}
