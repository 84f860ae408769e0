#pragma once

#include <string>
#include <string_view>

#include "content/GameContent.h"

namespace sw {

// The level file's content in a compact binary form the web build ships: a
// file already read and checked by the loader, written out at build time
// (tools/level-pack) and read back without a JSON parser or validator.
// Numbers are varints, floats their four bytes, texts length first; the
// products are named and coloured once, in a table; every level is one
// length-prefixed record, decoded the first time it is asked for. The form changes with the build that writes
// it and is never kept between versions.
std::string WriteCompactContent(const GameContent& content);

// Reads `bytes` into `out` (levels read when first asked for). False, with
// `error` naming `sourceName`, the byte offset and the fault, when the bytes
// are not such a file or end early; `out` is then left as it was.
bool ReadCompactContent(std::string_view bytes, const std::string& sourceName, GameContent& out,
                        std::string& error);

}  // namespace sw
