#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sw {

// Reads one JSON document without exceptions, which the web build cannot
// catch, so every reader of JSON text behaves the same there and on the
// desktop. On a syntax error, trailing text (a NUL byte and what follows
// it included) or a number beyond a double
// (1e400) the answer is discarded (`is_discarded()`), and `error`, when
// given, gets the parser's account of what and where ("parse error at line
// 1, column 2: ...").
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace sw
