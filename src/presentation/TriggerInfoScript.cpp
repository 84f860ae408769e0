#include "presentation/TriggerInfoScript.h"

#include "core/Operations.h"
#include "core/SceneObject.h"

namespace sw {

void TriggerInfoScript::Hide() {
  object().SetActive(false);
}

bool TriggerInfoScript::CallOperation(std::string_view name, int arg) {
  return Dispatch(*this, name, arg, {{"Hide", &TriggerInfoScript::Hide}});
}

}  // namespace sw
