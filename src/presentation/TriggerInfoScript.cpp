#include "presentation/TriggerInfoScript.h"

#include "core/Operations.h"
#include "core/SceneObject.h"

namespace sw {

void TriggerInfoScript::Hide() {
  object().SetActive(false);
}

bool TriggerInfoScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run, {{"Hide", &TriggerInfoScript::Hide}});
}

}  // namespace sw
