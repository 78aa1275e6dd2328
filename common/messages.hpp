// Messages printed by the shared console and error handling, exactly as printed.
#pragma once

namespace common_messages {

inline constexpr char please_enter_a_number[] = "\n Please enter a number:  ";
inline constexpr char end_of_input[] = "\n\n End of input; program stopped.";
inline constexpr char floating_point_error[] = "Floating point error: %s";
inline constexpr char overflow[] = "Overflow.";
inline constexpr char math_error[] = "%s: %s error\n";

}  // namespace common_messages
