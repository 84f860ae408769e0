#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

class GameScript;
class ItemScript;

// Ties the print station to play. The printer, the paper texture and the
// belt only offer entry points; this binding listens to the active level's
// sent words and decides when they are used:
// - sticker mode: a sent word that completed items cuts a sticker to one of
//   them, a failed word cuts one to the trash;
// - receipt mode: the paper shows the word being typed, slides it up when it
//   is sent, and the receipt is fed out a little with every sent word;
// - every completed item drops a small parcel on the conveyor belt.
class PrintStationDriver : public SceneComponent {
  SW_COMPONENT(PrintStationDriver)
 public:
  float feedPerWord = 0.05f;  // "paperWrite" gained per sent word, up to the printer's limit

 protected:
  void OnUpdate() override;

 private:
  void WordSent(const GameScript& level, const std::vector<Ref<ItemScript>>& completed);
  void DropParcel(const ItemScript& item);

  Ref<GameScript> level_;
  std::string typed_;
  Vec3 wordRest_;
};

}  // namespace sw
