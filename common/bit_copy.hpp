// bit_copy: an object's bits as another type of the same size, as std::bit_cast gives
// them; for C++ libraries that lack std::bit_cast (Emscripten's of Debian 12). Always
// inlined: the exponential copies vectors of four doubles with it inside the x86-64-v3
// copy of the training arithmetic, and a call would pass them by another ABI.
#pragma once

#include <cstring>
#include <type_traits>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"  // inlined: no vector crosses a call
#endif
template <typename To, typename From>
[[gnu::always_inline]] inline To bit_copy(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
