#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/JsonValue.h"

namespace sw {

// Reads one JSON document (RFC 8259; a leading UTF-8 byte order mark is
// skipped). Refused, with nothing returned and `error`, when given, naming
// the place and the fault ("line 2, column 5: expected ':' after an object
// key"): a syntax error, text after the document, a NUL byte, a string that
// is not valid UTF-8, a number beyond a double (1e400), or arrays and
// objects nested deeper than kMaxJsonDepth. Integers that fit 64 bits stay
// integers; other numbers become doubles. A key given twice keeps its last
// value.
std::optional<JsonValue> ReadJson(std::string_view text, std::string* error = nullptr);

// No file the game reads nests this deep; the limit keeps hostile text from
// exhausting the stack.
inline constexpr int kMaxJsonDepth = 256;

}  // namespace sw
