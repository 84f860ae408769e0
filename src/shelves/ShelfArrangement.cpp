/*
 * Compares the screen's shape with the last one applied and moves the shelves only on a change.
 */
#include "shelves/ShelfArrangement.h"

#include "core/Engine.h"
#include "core/InterfaceScale.h"
#include "core/SceneObject.h"
#include "shelves/ShelfScript.h"

namespace sw {

void ShelfArrangement::Arrange() {
  const bool wide =
      IsWideScreen(static_cast<float>(engine().screenWidth()), static_cast<float>(engine().screenHeight()));
  for (const Ref<SceneObject>& o : wideOnly)
    if (o) o->SetActive(wide);
  if (wide == wide_) return;
  wide_ = wide;
  // Shifts are relative, so going back subtracts the same entry; a shelf without an entry stays
  // put.
  for (size_t i = 0; i < shelves.size() && i < wideShifts.size(); ++i)
    if (shelves[i]) shelves[i]->Shift(wide ? wideShifts[i] : -wideShifts[i]);
  moved.Emit(wide);
}

}  // namespace sw
