#include "ui/PanelCloser.h"

#include "core/Engine.h"
#include "core/Operations.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"

namespace sw {

void PanelCloser::Close() {
  if (panel) panel->SetActive(false);
}

// The dim's button runs as a press ends, so the pointer is where it was lifted.
void PanelCloser::CloseOutside() {
  if (!closesOnTapOutside) return;
  const InputState& input = engine().input();
  if (card && card->object().activeInHierarchy() && card->Contains(input.pointerX, input.pointerY)) return;
  Close();
}

bool PanelCloser::LookUpOperation(std::string_view operation, int arg, bool run) {
  return Dispatch(*this, operation, arg, run,
                  {{"Close", &PanelCloser::Close}, {"CloseOutside", &PanelCloser::CloseOutside}});
}

}  // namespace sw
