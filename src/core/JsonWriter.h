#pragma once

#include <string>

#include "core/JsonValue.h"

namespace sw {

// JSON text of `value`: on one line without spaces when `indent` is negative,
// else one member or element a line, indented by `indent` spaces a level,
// with ": " after keys. Strings keep their UTF-8 as it is; a byte that is not
// part of valid UTF-8 becomes U+FFFD. Doubles take the fewest digits that
// read back to the same value and always show a fraction or an exponent
// ("2.0", "1e-05", "1e+16"); NaN and infinities are written as null.
std::string WriteJson(const JsonValue& value, int indent = -1);

}  // namespace sw
