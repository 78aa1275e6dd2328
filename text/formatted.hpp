// Text assembled in memory, for backprop-plot and backprop-recall: their messages,
// tables, scripts and character pictures are built whole as strings before anything is
// written, so a failure leaves nothing half-made.
#pragma once

#include <cstdarg>
#include <string>

// Appends what printf prints with format and the arguments.
__attribute__((format(printf, 2, 3))) void append_format(std::string& text, const char* format,
                                                         ...);

// What printf prints with format and the arguments.
__attribute__((format(printf, 1, 2))) std::string formatted(const char* format, ...);
