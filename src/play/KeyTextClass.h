#pragma once

#include <string>
#include <vector>

namespace sw {

// One fixed key list of a level: the letters, template index (shape code)
// and material index of each key, entry by entry.
struct KeyTextClass {
  std::vector<std::string> keyString;
  std::vector<int> keyType;
  std::vector<int> materialIndex;

  // Pads materialIndex with 0 up to the length of keyString; a list that is
  // already long enough is left as it is.
  void FillMaterialIndex();
};

}  // namespace sw
