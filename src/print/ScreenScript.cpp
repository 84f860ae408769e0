#include "print/ScreenScript.h"

#include <algorithm>
#include <cmath>

#include "core/Animator.h"
#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/Operations.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/TextMetrics.h"
#include "core/Widgets.h"
#include "ui/InterfaceText.h"

namespace sw {

std::string_view ScreenScript::CursorAt(double gameTime) {
  // A 1 s blink centred on each whole second: bright for the quarter second
  // either side of it, dark in between.
  const float f = Clamp01(static_cast<float>(gameTime - std::floor(gameTime)));
  const float w = 0.5f - std::fabs(f - 0.5f);
  return w < 0.25f ? kBrightCursor : kDarkCursor;
}

void ScreenScript::OnEnable() {
  Instance = this;
}

void ScreenScript::OnUpdate() {
  const bool missing = !matching_ && !screenClear && !keyboardText.empty();
  if (caption) caption->text = missing ? InterfaceText(engine(), kNoMatchCaptionKey) : "";
  if (screenClear) return;
  if (Text* t = widget()) {
    t->text = keyboardText;
    t->text += CursorAt(engine().clock().time);
    t->color = missing ? amber : green;
    if (fontSize_ <= 0) fontSize_ = t->fontSize;
    // A larger text size grows the typed word as far as the screen's width
    // holds it; it never drops below the size it has at 1x.
    const float width = TextMetrics::Width(t->text);
    const float wanted = fontSize_ * engine().preferences().textScale();
    t->fontSize =
        width > 0 && t->size.x > 0 ? std::max(fontSize_, std::min(wanted, t->size.x / width)) : fontSize_;
  }
}

void ScreenScript::SetMatching(bool matching) {
  if (matching_ && !matching && !keyboardText.empty())
    if (Animator* a = object().GetComponent<Animator>()) a->SetTrigger("nudge");
  matching_ = matching;
}

void ScreenScript::SetText(const std::string& text) {
  if (screenClear) {
    ClearScreen();
    CancelInvoke("ClearScreen");
  }
  keyboardText = text;
}

void ScreenScript::ShowSuccess(const std::string& text) {
  ShowSent(text, true);
}

void ScreenScript::ShowFail(const std::string& text) {
  ShowSent(text, false);
}

void ScreenScript::ShowSent(const std::string& text, bool success) {
  const Preferences& prefs = engine().preferences();
  const bool cues = prefs.shapeCues();
  if (Text* t = widget()) {
    t->color = prefs.colourSafeKeys() ? (success ? safeSuccess : safeFailure) : (success ? green : red);
    // The word handed in is shown, not the last typed text: both are the
    // same word when a typed word is sent, and a word sent any other way
    // still shows itself instead of a stale or empty text.
    t->text = cues ? std::string(success ? kSuccessMark : kFailureMark) + text : text;
    if (fontSize_ <= 0) fontSize_ = t->fontSize;
    const float width = TextMetrics::Width(t->text);
    const float wanted = fontSize_ * prefs.textScale();
    t->fontSize = width > 0 && t->size.x > 0 ? std::min(wanted, t->size.x / width) : wanted;
  }
  // A failed word always shakes the screen, so the failure shows beyond its
  // colour; with shape cues a success swells it too.
  if ((cues || !success) && !prefs.reducedMotion())
    if (auto* motion = object().GetComponent<Animator>()) motion->SetTrigger(success ? "success" : "fail");
  Invoke("ClearScreen", kShowTime);
  keyboardText.clear();
  screenClear = true;
  matching_ = true;
}

void ScreenScript::ClearScreen() {
  if (Text* t = widget()) {
    t->color = green;
    t->text.clear();
    if (fontSize_ > 0) t->fontSize = fontSize_;
  }
  screenClear = false;
}

Text* ScreenScript::widget() const {
  return object().GetComponent<Text>();
}

bool ScreenScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run, {{"ClearScreen", &ScreenScript::ClearScreen}});
}

}  // namespace sw
