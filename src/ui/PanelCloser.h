#pragma once

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class SceneObject;

// The close control of a panel: its "Close" operation hides `panel`.
class PanelCloser : public SceneComponent {
  SW_COMPONENT(PanelCloser)
 public:
  Ref<SceneObject> panel;

  void Close();
  bool LookUpOperation(std::string_view name, int arg, bool run) override;
};

}  // namespace sw
