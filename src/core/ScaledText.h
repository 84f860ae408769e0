#pragma once

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

// Keeps the Text widgets on its object at `baseFontSize` times the player's
// text size (Preferences), so a label in the world (a key's word, a
// product's name tag) follows the setting at once. A label on a face of its
// own (a name tag) can grow in height with it, with the object it is
// printed on.
class ScaledText : public SceneComponent {
  SW_COMPONENT(ScaledText)
 public:
  float baseFontSize = 0;  // zero: the text's own size when the component starts
  bool growHeight = false;
  Ref<SceneObject> backing;  // grows in local y with the text's box

  void Apply();

 protected:
  void OnStart() override;
  void OnUpdate() override { Apply(); }

 private:
  float baseHeight_ = 0;
  float backingHeight_ = 0;
};

}  // namespace sw
