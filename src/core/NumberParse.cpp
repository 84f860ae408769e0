#include "core/NumberParse.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sw {

// strtof rather than std::from_chars: some standard libraries the game is
// built with have no floating-point from_chars.
bool ParseFloat(std::string_view text, float& out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return false;
  // Out of range means overflow only; a number too small for a normal float
  // ("1e-45") reads as the nearest denormal or zero.
  if (errno == ERANGE && std::fabs(v) == HUGE_VALF) return false;
  out = v;
  return true;
}

}  // namespace sw
