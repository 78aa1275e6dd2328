// Every message of the output files, exactly as printed: the names written go to
// standard output, and a failure is told by the program as "NAME: REASON".
#pragma once

namespace output_set_messages {

inline constexpr char written[] = "%s\n";
// Why: the file and strerror's text.
inline constexpr char file_failed[] = "%s: %s";

}  // namespace output_set_messages
