#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sw {
namespace {
std::string WithSeparator(std::string s, char sep) {
  for (char& c : s)
    if (c == '.') c = sep;
  return s;
}
}  // namespace

std::string NumberFormat::General(float v) const {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e7f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
  }
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, res.ptr);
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
