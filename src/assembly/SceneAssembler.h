#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/DailyLevel.h"
#include "content/GameContent.h"
#include "core/Audio.h"
#include "core/Material.h"
#include "core/Ref.h"
#include "core/Scene.h"

namespace sw {

class KeyScript;
class Text;
class Image;
class Button;
class ScreenAnchor;
class UIManager2;
class Animator;
class GameScript;
class PaperScript;
class PaperRenderTextureScript;
class UpgradeShop;
class PanelCloser;
class PauseMenu;

// Where a widget centred on the screen stands on a landscape screen.
void UiWide(SceneObject& o, Vec3 offset, Vec3 size = {});

// The builder behind BuildGameScene. Its parts live in SceneAssembly.cpp
// (materials, templates, levels), InterfaceAssembly.cpp (the interface) and
// PrintStationAssembly.cpp (typing screen, paper, stickers, trash, belt).
// Level roots keep it alive: each builds its content the first time it is
// played, with the same templates and shared materials.
class SceneAssembler : public std::enable_shared_from_this<SceneAssembler> {
 public:
  SceneAssembler(Scene& scene, const GameContent& content, std::shared_ptr<const DailyLevel> daily);
  void Build();

 private:
  // Shared resources.
  MaterialRef Color(Rgba c);
  // A material of the colour with the wood texture.
  MaterialRef Wood(Rgba c);
  AudioClipRef Clip(const std::string& name, float duration);
  SceneObject& Mesh(SceneObject& parent, const std::string& mesh, Rgba color, Vec3 localPos, Vec3 scale);
  // A mesh that stays put while its level plays: the renderer may merge it
  // with others of its look.
  SceneObject& StaticMesh(SceneObject& parent, const std::string& mesh, Rgba color, Vec3 localPos,
                          Vec3 scale);
  Text& WorldText(SceneObject& parent, const std::string& name, const std::string& text, Vec3 localPos,
                  Quat localRot, Vec3 size, float fontSize, Rgba color);

  // Templates.
  Ref<KeyScript> KeyTemplate(int shape);
  Image* LabelLook(Text& label);
  SceneObject& HintGlow(SceneObject& key, Vec3 cap);
  Ref<SceneObject> ConfettiTemplate();
  Ref<SceneObject> CoinTemplate();
  Ref<SceneObject> BurstTemplate();

  // Interface (InterfaceAssembly.cpp).
  void BuildInterface();
  SceneObject& BuildTopBar(UIManager2& ui, SceneObject& game);
  void BuildBarCounters(UIManager2& ui, SceneObject& bar);
  void BuildHintButton(UIManager2& ui, SceneObject& bar);
  void BuildTutorialHand(UIManager2& ui, SceneObject& game);
  void BuildResultPanels(UIManager2& ui, SceneObject& root);
  // The pause menu (PauseMenuAssembly.cpp): its card, its buttons and a
  // row a setting.
  void BuildPauseMenu(UIManager2& ui, SceneObject& root);
  struct PauseRow {
    float y, wideX, wideY;
  };
  static PauseRow PauseRowAt(int row);
  PanelCloser& PauseCard(SceneObject& menu);
  SceneObject& PauseButton(SceneObject& menu, const std::string& name, const std::string& label, float y,
                           float wideX, Rgba color, float fontSize);
  PauseRow PauseLabel(SceneObject& menu, int row, const std::string& name, const std::string& text);
  SceneObject& PauseToggle(SceneObject& menu, int row, const std::string& name, const std::string& text,
                           SceneComponent& target, const std::string& handler, int type);
  Text& PauseValue(SceneObject& menu, int row, PauseMenu& pause, const std::string& name,
                   const std::string& text, const std::string& handler);
  void BuildLevelSelector(UIManager2& ui, SceneObject& root);
  void BuildMessageBanner(UIManager2& ui, SceneObject& root);
  void BuildLessonTip(SceneObject& root);
  static void LiftOnWideScreens(SceneObject& o, float lift);
  // The rewards' parts of the interface (RewardsAssembly.cpp).
  void BuildWinRewards(UIManager2& ui, SceneObject& card);
  void BuildContinueOffer(UIManager2& ui, SceneObject& card);
  void BuildEndOfLevels(UIManager2& ui, SceneObject& root);
  void BuildLevelMap(UIManager2& ui, SceneObject& root);
  SceneObject& UiDim(const std::string& name, SceneObject& panel);
  Text& UiCardLine(const std::string& name, SceneObject& card, float y, Vec3 size, float font,
                   const std::string& key, Rgba color);
  SceneObject& UiObject(const std::string& name, SceneObject* parent, float ax, float ay, Vec3 offset,
                        Vec3 size, float fontSize = 0);
  Text& UiText(SceneObject& o, const std::string& text, Rgba color);
  // A text of the interface's table, by its key, in the player's language.
  Text& UiLocalText(SceneObject& o, const std::string& key, Rgba color);
  Image& UiImage(SceneObject& o, const std::string& sprite, Rgba color);
  Button& UiButton(SceneObject& o, SceneComponent& target, const std::string& handler, int arg = -1);
  // A sound played each time the object is shown.
  void Sound(SceneObject& o, const std::string& clip, float duration);

  // Print station (PrintStationAssembly.cpp).
  void BuildPrintStation();
  void BuildTypingScreen(SceneObject& station);
  void BuildPaperCanvas(PaperRenderTextureScript& rt);
  Animator& BuildPrinter(SceneObject& printer, PaperScript& paper, PaperRenderTextureScript& rt);
  void BuildTrash(SceneObject& station);
  void BuildProductLine(SceneObject& station);

  // Upgrade shop, opened from the success panel (ShopAssembly.cpp).
  void BuildShop();
  void BuildShopPanel(SceneObject& root, UpgradeShop& shop);
  void BuildShopOffers(SceneObject& panel, UpgradeShop& shop);

  // A level's optional scene components: the camera's opening flight, the
  // lesson hands, the swipe settings and trigger markers
  // (PresentationAssembly.cpp). `camera` carries the level's controller.
  void BuildPresentation(const LevelDef& def, SceneObject& root, SceneObject& camera);
  struct LevelPlaces;
  void BuildOpeningFlight(const LevelDef& def, const LevelPlaces& level);
  void BuildLessonHands(const LevelDef& def, const LevelPlaces& level, UIManager2& ui);
  void BuildSwipeView(const LevelDef& def, const LevelPlaces& level, UIManager2& ui);
  void BuildTriggers(const LevelDef& def, const LevelPlaces& level, UIManager2& ui);

  // World.
  void BuildLevelManager();
  // The shops' rooms (EnvironmentAssembly.cpp).
  void BuildEnvironments();
  void Backdrop(SceneObject& root, const EnvironmentDef& env);
  // The back wall of each kind of shop; the stock on its shelves stands out to `front`.
  void GroceryBackdrop(SceneObject& root, const EnvironmentDef& env, float front);
  void BakeryBackdrop(SceneObject& root, float front);
  void PharmacyBackdrop(SceneObject& root, const EnvironmentDef& env);
  void HardwareBackdrop(SceneObject& root);
  void FloristBackdrop(SceneObject& root, const EnvironmentDef& env, float front);
  void ToyShopBackdrop(SceneObject& root, float front);
  void FishMarketBackdrop(SceneObject& root, float front);
  void StationerBackdrop(SceneObject& root, const EnvironmentDef& env, float front);
  void FloorCover(SceneObject& root, const EnvironmentDef& env);
  void Wainscot(SceneObject& root, Rgba wood, float top);
  void WallShelves(SceneObject& root, Rgba wood, std::initializer_list<float> heights);
  // The sign at scale 1 (answers its board, the part that must show), and
  // its width with its badges.
  SceneObject& Sign(SceneObject& root, const EnvironmentDef& env, float& width);
  void Counter(SceneObject& root, const EnvironmentDef& env);
  SceneObject& Slab(SceneObject& parent, const char* name, Rgba color, Vec3 at, Vec3 size);
  void BuildLevel(size_t index);
  void BuildLevelContent(size_t index, SceneObject& root);
  void BuildLevelContent(const LevelDef& def, SceneObject& root);
  SceneObject& BuildLevelCamera(const LevelDef& def, SceneObject& root);
  GameScript& BuildGameScript(const LevelDef& def, SceneObject& cam);
  void BuildKeyboard(const LevelDef& def, SceneObject& cam);
  void BuildSpecialKeys(const LevelDef& def, SceneObject& kbObject);
  void BuildShelves(const LevelDef& def, SceneObject& root, GameScript& gs);
  // The daily puzzle's level root and its card (DailyAssembly.cpp).
  void BuildDailyLevel();
  void BuildDailyCard(UIManager2& ui, SceneObject& root);
  const LevelDef& PlayableLevel(size_t index);
  // A shelf unit of the shop's fixtures; `index` picks among the shop's
  // colours where its units differ (ShelfFixtures.cpp).
  void ShelfUnit(SceneObject& shelf, const EnvironmentDef& env, size_t index);
  // The keyboard's tray on the counter: a well for every slot and for the
  // delete and enter keys.
  void KeyboardTray(SceneObject& root, const LevelDef& def, const EnvironmentDef& env);
  SceneObject& BlobShadow(SceneObject& parent, Vec3 at, float width, float depth);
  // A product model's part and, given the label's colour, its label (ProductAssembly.cpp).
  // They are built when the model first shows, by DressProduct.
  void ProductParts(SceneObject& model, const ItemDef& item, const Rgba* label);
  void DressProduct(SceneObject& dress, const ItemDef& item, const Rgba* label);
  // With the shelves beside the counter when `wide` (see layout::WideShelfOrigin).
  static std::vector<Vec3> FramePoints(const LevelDef& def, bool wide = false);
  SceneObject& ShelfPlinth(SceneObject& root, const LevelDef& def, Rgba wood);

  Scene& scene_;
  const GameContent& content_;
  std::shared_ptr<const DailyLevel> daily_;
  Ref<SceneObject> dailyRoot_;
  std::map<std::string, MaterialRef> colors_;
  std::unordered_map<uint64_t, MaterialRef> colorIds_;  // Color's, by whole thousandths
  std::map<std::string, AudioClipRef> clips_;
  std::vector<MaterialRef> keyMaterials_;
  std::vector<MaterialRef> colourSafeKeyMaterials_;
  MaterialRef hintGlow_;
  MaterialRef shadow_;
  std::map<int, Ref<KeyScript>> keyTemplates_;
  std::map<std::string, Ref<SceneObject>> environments_;
  struct SignBoard {
    Ref<SceneObject> sign, board;
    float width = 0, z = 0;
  };
  std::map<std::string, SignBoard> signs_;
  Ref<SceneObject> confetti_;
  Ref<SceneObject> trash_;
  Ref<SceneObject> interfaceRoot_;
  Ref<Text> paperText_;
  std::vector<Ref<SceneObject>> levelRoots_;
};

}  // namespace sw
