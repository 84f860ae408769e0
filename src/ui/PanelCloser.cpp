/*
 * Hides a panel through a named operation; without a panel set, closing does nothing.
 */
#include "ui/PanelCloser.h"

#include "core/Operations.h"
#include "core/SceneObject.h"

namespace sw {

void PanelCloser::Close() {
  if (panel) panel->SetActive(false);
}

bool PanelCloser::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run, {{"Close", &PanelCloser::Close}});
}

}  // namespace sw
