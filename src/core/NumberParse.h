#pragma once

#include <charconv>
#include <string_view>
#include <type_traits>

namespace sw {

// The whole of `text` as a number: no leading or trailing characters, no
// white space. Floats follow the "C" locale (a '.' decimal point); a float
// beyond the largest float does not parse, one below the smallest reads as
// the nearest denormal or zero.
bool ParseFloat(std::string_view text, float& out);

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    float f = 0;
    if (!ParseFloat(text, f)) return false;
    out = static_cast<T>(f);
    return true;
  } else {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
  }
}

}  // namespace sw
