/*
 * Gives keys listed without a material index the index 0.
 */
#include "play/KeyTextClass.h"

namespace sw {

void KeyTextClass::FillMaterialIndex() {
  while (materialIndex.size() < keyString.size()) materialIndex.push_back(0);
}

}  // namespace sw
