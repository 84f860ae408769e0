/*
 * Announces solid colliders that enter the marker's volume and can deactivate the marker
 * afterwards, also by operation name.
 */
#include "presentation/TriggerInfoScript.h"

#include "core/BoxCollider.h"
#include "core/Operations.h"
#include "core/SceneObject.h"

namespace sw {

void TriggerInfoScript::Hide() {
  object().SetActive(false);
}

void TriggerInfoScript::OnTriggerEnter(BoxCollider& other) {
  if (other.isTrigger) return;
  entered.Emit({type, enterData, exitData, strData, &object(), &other.object()});
  // Comes after the announcement, which carries the marker's own object.
  if (hideOnEnter) Hide();
}

bool TriggerInfoScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run, {{"Hide", &TriggerInfoScript::Hide}});
}

}  // namespace sw
