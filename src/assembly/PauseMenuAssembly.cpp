#include "assembly/InterfacePalette.h"
#include "assembly/SceneAssembler.h"
#include "core/Animator.h"
#include "core/Widgets.h"
#include "ui/PanelCloser.h"
#include "ui/PauseMenu.h"
#include "ui/ScreenAnchor.h"
#include "ui/ToggleView.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

using namespace palette;

// Row r of the settings: its height on a portrait screen, its column's
// middle and its height on a landscape one, where five rows fill a column.
constexpr float kFirstRow = 290, kRowStep = 96;
constexpr float kFirstRowWide = 40, kRowStepWide = 96, kColumnWide = 440;
constexpr int kRowsPerColumnWide = 5;

}  // namespace

SceneAssembler::PauseRow SceneAssembler::PauseRowAt(int r) {
  return {kFirstRow - kRowStep * static_cast<float>(r), r < kRowsPerColumnWide ? -kColumnWide : kColumnWide,
          kFirstRowWide - kRowStepWide * static_cast<float>(r % kRowsPerColumnWide)};
}

// The pause menu behind the gear button: resume and restart, then one row
// a setting, its label on the left and its switch or value on the right. A
// landscape screen is too short for one column: there the title heads the
// card, resume and restart stand side by side under it and the settings
// fill two columns of five rows. A tap on the dim around the card resumes.
void SceneAssembler::BuildPauseMenu(UIManager2& ui, SceneObject& root) {
  SceneObject& menu = scene_.CreateObject("SettingsPanel", &root);
  menu.layer = Layers::kInterface;
  PanelCloser& closer = PauseCard(menu);
  auto& pause = menu.AddComponent<PauseMenu>();

  UiButton(PauseButton(menu, "ResumeButton", "resume", 580, -440, kButton, 60), closer, "Close");
  UiButton(PauseButton(menu, "RestartButton", "restart", 440, 440, kSecondary, 50), ui, "RestartBtClick");

  ui.toggleSound = &PauseToggle(menu, 0, "SoundToggle", "sound", ui, "SettingsToggleClick", 0);
  ui.toggleHaptic = &PauseToggle(menu, 1, "HapticToggle", "haptics", ui, "SettingsToggleClick", 1);
  ui.toggleMusic = &PauseToggle(menu, 2, "MusicToggle", "music", ui, "SettingsToggleClick", 2);
  pause.toggles = {&PauseToggle(menu, 3, "ColourSafeToggle", "colour_safe", pause, "ToggleSetting", 0),
                   &PauseToggle(menu, 4, "ShapeCuesToggle", "shape_cues", pause, "ToggleSetting", 1),
                   &PauseToggle(menu, 5, "ReducedMotionToggle", "reduced_motion", pause, "ToggleSetting", 2),
                   &PauseToggle(menu, 6, "HighContrastToggle", "high_contrast", pause, "ToggleSetting", 3)};
  pause.textSizeValue = &PauseValue(menu, 7, pause, "TextSize", "text_size", "NextTextSize");
  pause.languageValue = &PauseValue(menu, 8, pause, "Language", "language", "NextLanguage");

  menu.SetActive(false);
  ui.settingsPanel = &menu;
}

// The dim that resumes when tapped, the card and its title.
PanelCloser& SceneAssembler::PauseCard(SceneObject& menu) {
  auto& closer = menu.AddComponent<PanelCloser>();
  closer.panel = &menu;
  closer.name = "pause";
  SceneObject& dim = UiObject("SettingsDim", &menu, 0.5f, 0.5f, {0, 0, 0}, {1080, 1920, 0});
  dim.GetComponent<ScreenAnchor>()->fillScreen = true;
  UiImage(dim, "panel", kDim).cornerRadius = 0;
  UiButton(dim, closer, "CloseOutside");
  SceneObject& box = UiObject("SettingsBox", &menu, 0.5f, 0.5f, {0, 130, 0}, {940, 1350, 0});
  UiWide(box, {0, 0, 0}, {1780, 840, 0});
  Image& boxImage = UiImage(box, "panel", kCard);
  boxImage.cornerRadius = 48;
  closer.card = &boxImage;
  SceneObject& title = UiObject("SettingsTitle", &menu, 0.5f, 0.5f, {0, 720, 0}, {800, 110, 0}, 84);
  UiWide(title, {0, 330, 0});
  UiLocalText(title, "paused", Rgba::White());
  return closer;
}

SceneObject& SceneAssembler::PauseButton(SceneObject& menu, const std::string& name, const std::string& label,
                                         float y, float wideX, Rgba color, float fontSize) {
  SceneObject& b = UiObject(name, &menu, 0.5f, 0.5f, {0, y, 0}, {600, 116, 0});
  UiWide(b, {wideX, 180, 0});
  UiImage(b, "panel", color);
  SceneObject& text = UiObject(name + "Text", &b, 0.5f, 0.5f, {0, y, 0}, {570, 100, 0}, fontSize);
  UiWide(text, {wideX, 180, 0});
  UiLocalText(text, label, Rgba::White());
  return b;
}

SceneAssembler::PauseRow SceneAssembler::PauseLabel(SceneObject& menu, int row, const std::string& name,
                                                    const std::string& text) {
  const PauseRow at = PauseRowAt(row);
  SceneObject& o = UiObject(name + "Label", &menu, 0.5f, 0.5f, {-135, at.y, 0}, {530, 90, 0}, 46);
  UiWide(o, {at.wideX - 135, at.wideY, 0});
  o.GetComponent<ScreenAnchor>()->fitTogether = true;
  UiLocalText(o, text, Rgba::White()).align = TextAlign::Left;
  return at;
}

// A switch: its track, its knob and the view that slides the knob.
SceneObject& SceneAssembler::PauseToggle(SceneObject& menu, int row, const std::string& name,
                                         const std::string& text, SceneComponent& target,
                                         const std::string& handler, int type) {
  const PauseRow at = PauseLabel(menu, row, name, text);
  SceneObject& t = UiObject(name, &menu, 0.5f, 0.5f, {300, at.y, 0}, {170, 80, 0});
  UiWide(t, {at.wideX + 300, at.wideY, 0});
  Image& track = UiImage(t, "panel", {0.55f, 0.55f, 0.6f, 1});
  track.cornerRadius = 40;
  UiButton(t, target, handler, type);
  auto& anim = t.AddComponent<Animator>();
  SceneObject& knob = scene_.CreateObject(name + "Knob", &t);
  knob.layer = Layers::kInterface;
  Image& knobImage = UiImage(knob, "panel", Rgba::White());
  knobImage.size = {66, 66, 0};
  knobImage.cornerRadius = 33;
  auto& view = t.AddComponent<ToggleView>();
  view.animator = &anim;
  view.track = &track;
  view.knob = &knobImage;
  return t;
}

// A value the menu steps through on each tap; the menu writes its text.
Text& SceneAssembler::PauseValue(SceneObject& menu, int row, PauseMenu& pause, const std::string& name,
                                 const std::string& text, const std::string& handler) {
  const PauseRow at = PauseLabel(menu, row, name, text);
  SceneObject& b = UiObject(name, &menu, 0.5f, 0.5f, {290, at.y, 0}, {250, 84, 0});
  UiWide(b, {at.wideX + 290, at.wideY, 0});
  UiImage(b, "panel", kSecondary);
  UiButton(b, pause, handler);
  SceneObject& v = UiObject(name + "Value", &b, 0.5f, 0.5f, {290, at.y, 0}, {230, 70, 0}, 44);
  UiWide(v, {at.wideX + 290, at.wideY, 0});
  return UiText(v, "", Rgba::White());
}

}  // namespace sw
