/*
 * Holds the fixed list of shape names and checks names against it. The list is built on first use,
 * and the match is exact, so "Box" is not known.
 */
#include "core/ProductShape.h"

#include <algorithm>

namespace sw {

const std::vector<std::string>& ProductShape::All() {
  static const std::vector<std::string> shapes = {"box",    "can",     "bottle", "jar",   "fruit",
                                                  "carton", "bag",     "tube",   "round", "donut",
                                                  "loaf",   "cupcake", "stack",  "long"};
  return shapes;
}

bool ProductShape::Known(std::string_view shape) {
  const std::vector<std::string>& all = All();
  return std::find(all.begin(), all.end(), shape) != all.end();
}

}  // namespace sw
