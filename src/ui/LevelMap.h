#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class Button;
class Image;
class SceneObject;
class Text;

// The map of the levels: a page of them along a winding path, each with its
// best stars, the player's next level ringed, and a sign where a block of
// levels in another shop begins, naming the shop. Won levels can be played
// again from here (LevelManagerScript::StartReplay); the next level plays
// as usual; later ones are locked. Opened from the top bar and the success
// card; a page turns with the arrows.
class LevelMap : public SceneComponent {
  SW_COMPONENT(LevelMap)
 public:
  static constexpr int kPerPage = 12;

  struct Node {
    Ref<SceneObject> object;  // the button
    Ref<Image> disc;
    Ref<Text> number;
    Ref<Image> ring;
    std::vector<Ref<Image>> stars;
    Ref<SceneObject> sign;
    Ref<Text> signText;
  };
  Ref<SceneObject> panel;
  std::vector<Node> nodes;
  Ref<Text> pageText;
  Ref<Button> previousPage;
  Ref<Button> nextPage;

  int page() const { return page_; }
  // The level shown at node `i` of the page.
  int LevelAt(int i) const { return page_ * kPerPage + i + 1; }
  // The shop of a level (its environment's name), empty without one.
  std::string ShopOf(int level) const;

  void MapOpen();
  void MapPage(int forward);
  void MapSelect(int node);
  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 private:
  void Refresh();
  int nextLevel() const;

  int page_ = 0;
};

}  // namespace sw
