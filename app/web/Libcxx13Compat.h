#pragma once

// Debian's Emscripten 3.1.6 ships libc++ 13, which lacks three standard
// facilities the code base uses: std::bit_cast and the floating-point
// overloads of std::to_chars and std::from_chars. Toolchain.cmake
// force-includes this header into every C++ file of the web build; with a
// newer libc++ it declares nothing. The conversions go through the C
// library's printf and strtod in the C locale, which Emscripten always uses.

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <type_traits>

#include "app/web/FloatCharconv.h"

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
  return sw::compat::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return sw::compat::ToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return sw::compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return sw::compat::FromChars(first, last, value);
}

}  // namespace std

#endif
