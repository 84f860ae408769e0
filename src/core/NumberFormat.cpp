/*
 * Formats floats with printf conversions, then swaps the point for the locale's separator.
 */
#include "core/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sw {
namespace {
std::string WithSeparator(std::string s, char sep) {
  for (char& c : s)
    if (c == '.') c = sep;
  return s;
}
}  // namespace

std::string NumberFormat::General(float v) const {
  // Whole numbers below 1e7 skip the digit search, which would give 100 as 1e+02.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e7f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
  }
  // The fewest significant digits that read back as the same float.
  char buf[64];
  // Nine digits always identify a finite float, so the search ends in a match: 0.1f stops at one
  // digit, 2e7f at 2e+07.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  std::string s(buf);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return WithSeparator(s, decimalSeparator);
}

std::string NumberFormat::Fixed1(float v) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return WithSeparator(buf, decimalSeparator);
}

}  // namespace sw
