#pragma once

// Floating-point text conversions with the results of std::to_chars and
// std::from_chars (shortest round-trip text; the strict from_chars syntax),
// built on the C library's printf and strtod in the C locale. They stand in
// for the standard functions where the standard library lacks them (see
// Libcxx13Compat.h).

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace sw::compat {

template <class T>
inline T ReadFloat(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, end);
  else
    return std::strtod(text, end);
}

// The shortest text that reads back as `value`, in fixed or scientific
// notation, whichever is shorter (fixed on a tie), as std::to_chars does.
template <class T>
inline std::string ShortestText(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  constexpr int kMaxPrecision = std::is_same_v<T, float> ? 8 : 16;
  char buf[400];  // room for the whole digits of the largest double
  for (int precision = 0; precision <= kMaxPrecision; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(value));
    if (ReadFloat<T>(buf, nullptr) == value) break;
  }
  std::string text(buf);
  std::string sign;
  if (text[0] == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  const size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string scientific = digits.substr(0, 1);
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  scientific += exp;

  std::string fixed;
  if (exponent >= 0) {
    const auto whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      // A whole number: of the texts as short as the shortest, the one
      // closest to the value, which is the value's exact digits.
      std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(value)));
      fixed = buf;
    } else
      fixed = digits.substr(0, whole) + "." + digits.substr(whole);
  } else {
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

template <class T>
inline std::to_chars_result ToChars(char* first, char* last, T value) {
  const std::string text = ShortestText(value);
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// Like std::from_chars: no leading blanks or '+', no hexadecimal prefix
// ("0x1" reads as 0), and the value is left alone on failure.
template <class T>
inline std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  const size_t start = text[0] == '-' ? 1 : 0;
  if (text.size() > start + 1 && text[start] == '0' && (text[start + 1] == 'x' || text[start + 1] == 'X'))
    text.resize(start + 1);
  errno = 0;
  char* end = nullptr;
  const T parsed = ReadFloat<T>(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace sw::compat
