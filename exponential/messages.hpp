// The exponential's one message, exactly as printed: its overflow report on the error
// stream, the format filled with the function's name and the kind of error.
#pragma once

namespace exponential_messages {

inline constexpr char math_error[] = "%s: %s error\n";
inline constexpr char function_name[] = "exp";
inline constexpr char overflow[] = "OVERFLOW";

}  // namespace exponential_messages
