// Whole writes and reads on file descriptors, past interruptions and short counts.
#pragma once

#include <string>

// Writes all of text to fd: 0, or -1 with errno set.
int write_all(int fd, const std::string& text);

// Appends to text all that can be read from fd up to its end: 0, or -1 with errno set.
int read_all(int fd, std::string& text);
