#include "ui/PanelCloser.h"

#include "core/Operations.h"
#include "core/SceneObject.h"

namespace sw {

void PanelCloser::Close() {
  if (panel) panel->SetActive(false);
}

bool PanelCloser::CallOperation(std::string_view name, int arg) {
  return Dispatch(*this, name, arg, {{"Close", &PanelCloser::Close}});
}

}  // namespace sw
