#pragma once

#include <string>
#include <string_view>

#include "core/Ref.h"
#include "core/RenderTexture.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"
#include "core/Widgets.h"

namespace sw {

// The paper's word: sets the text, slides it upwards when asked (receipt mode
// only) and keeps two snapshots of the paper's live render texture.
class PaperRenderTextureScript : public SceneComponent {
  SW_COMPONENT(PaperRenderTextureScript)
 public:
  static inline Ref<PaperRenderTextureScript> Instamce;
  Ref<Text> wordText;

 private:
  Vec3 wordTxtStartPos;
  float timer = 0;
  bool wordTextSlide = false;

 public:
  RenderTextureRef rr;
  RenderTextureRef rr2;
  RenderTextureRef rr3;

  // How far one slide lifts the word, at which depth, and how many slides
  // fit in a second.
  static constexpr float kSlideRise = 50;
  static constexpr float kSlideDepth = -15;
  static constexpr float kSlideRate = 3;

  void FillText(const std::string& word);
  // Copies the whole of rr into rr2, then into rr3.
  void CopyTexture();
  // Starts a slide from where the word stands now.
  void SlideSet();

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace sw
