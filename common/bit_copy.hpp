// bit_copy: an object's bits as another type of the same size, as std::bit_cast gives
// them; for C++ libraries that lack std::bit_cast (Emscripten's of Debian 12).
#pragma once

#include <cstring>
#include <type_traits>

template <typename To, typename From>
To bit_copy(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}
