#include <cmath>

#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "core/Animator.h"
#include "core/Camera.h"
#include "core/MathUtil.h"
#include "core/ParticleSystem.h"
#include "core/RenderTexture.h"
#include "core/Renderer.h"
#include "core/Widgets.h"
#include "keyboard/LetterTyping.h"
#include "print/PaperRenderTextureScript.h"
#include "print/PaperScript.h"
#include "print/PrintStationDriver.h"
#include "print/ProductLineScript.h"
#include "print/ScreenScript.h"
#include "print/StickerCutAnimation.h"

namespace sw {

namespace {

const Rgba kPaperColor{0.98f, 0.97f, 0.93f, 1};
const Rgba kInk{0.13f, 0.13f, 0.2f, 1};
// The paper's picture: its size in pixels, and the canvas it shows, in
// canvas units (a hundredth of a scene unit) about the canvas's middle.
constexpr int kPaperPixelsWide = 480, kPaperPixelsHigh = 340;
constexpr float kCanvasHalfWidth = 173, kCanvasHalfHeight = 122.5f;
// A receipt line is as tall as one slide of the word, so a slide feeds the
// paper by one line; the bottom line is where letters are printed. Four
// lines show.
constexpr float kLineHeight = PaperRenderTextureScript::kSlideRise;
constexpr float kReceiptFont = 43;  // its lines are kLineHeight apart
constexpr int kReceiptLines = 5;    // the oldest of them is under the top cover
constexpr float kPrintLine = -105;  // the bottom of the lowest line
// Lines above this have left the paper: below the tails of the hidden
// line's letters and above the tops of the highest shown line's capitals.
constexpr float kTopCover = 91;
// The world sizes of the receipt and of a sticker: the paper's shape.
constexpr float kReceiptWidth = 2.2f;
constexpr float kStickerWidth = 1.6f;
constexpr float kPaperAspect = static_cast<float>(kPaperPixelsHigh) / kPaperPixelsWide;
// Stickers follow one another up the strip this far apart.
constexpr float kStickerPitch = 1.25f;
// The typing screen stands this far below its place in the layout: on a
// landscape screen the camera looks at the counter from lower down, and from
// its place the screen hid the labels of the parcels riding the belt behind
// it.
constexpr float kScreenDrop = 0.6f;

// A material that shows a render texture.
MaterialRef Showing(const RenderTextureRef& t, Rgba tint) {
  MaterialRef m = MakeMaterial(t->name, tint);
  m->renderTexture = t;
  return m;
}

}  // namespace

// The station is built in the order its parts are listed: the order in
// which their components are made is the order in which they run.
void SceneAssembler::BuildPrintStation() {
  SceneObject& station = scene_.CreateObject("PrintStation");
  BuildTypingScreen(station);
  SceneObject& printer = scene_.CreateObject("Printer", &station);
  printer.SetPosition(layout::kPaperPosition);
  auto& paper = printer.AddComponent<PaperScript>();
  auto& rt = printer.AddComponent<PaperRenderTextureScript>();
  rt.rr = std::make_shared<RenderTexture>();
  rt.rr->name = "paper";
  rt.rr2 = std::make_shared<RenderTexture>();
  rt.rr2->name = "paper snapshot";
  rt.rr3 = std::make_shared<RenderTexture>();
  rt.rr3->name = "paper snapshot 2";
  for (const RenderTextureRef& t : {rt.rr, rt.rr2, rt.rr3}) {
    t->width = kPaperPixelsWide;
    t->height = kPaperPixelsHigh;
  }
  BuildPaperCanvas(rt);
  Animator& knife = BuildPrinter(printer, paper, rt);
  BuildTrash(station);
  BuildProductLine(station);

  auto& driver = station.AddComponent<PrintStationDriver>();
  driver.knife = &knife;
  driver.goodCutFace = paper.goStickerRRmat;
  driver.failedCutFace = Showing(rt.rr3, {1.0f, 0.78f, 0.78f, 1});
}

// Typing screen: a dark display with the typed text and its cursor, tilted
// back to face the camera that looks down on the counter.
void SceneAssembler::BuildTypingScreen(SceneObject& station) {
  // The display's body hangs below its text, so a shake moves them together.
  const Quat facing = Quat::Euler(layout::kCameraPitch - 10, 0, 0);
  SceneObject& screen = scene_.CreateObject("TypingScreen", &station);
  screen.SetPosition(layout::kScreenPosition + facing * Vec3{0, 0, -0.17f} - Vec3{0, kScreenDrop, 0});
  screen.SetRotation(facing);
  Mesh(screen, "box", {0.14f, 0.12f, 0.2f, 1}, {0, 0, 0.08f}, {3.7f, 1.1f, 0.12f}).name = "ScreenBody";
  auto& screenText = screen.AddComponent<Text>();
  screenText.size = {3.5f, 0.9f, 0};
  screenText.fontSize = 0.62f;
  auto& screenScript = screen.AddComponent<ScreenScript>();
  screenScript.green = {0.35f, 1.0f, 0.5f, 1};
  screenScript.red = {1.0f, 0.3f, 0.3f, 1};
  screenText.color = screenScript.green;
  screenScript.caption = &WorldText(screen, "Caption", "", {0, -0.38f, -0.01f}, Quat::Identity(),
                                    {3.4f, 0.2f, 0}, 0.17f, screenScript.amber);
  // A refused letter typed on a physical keyboard shakes the screen, as does
  // a failed word; with shape cues a sent word swells it. A typed text that
  // begins no front name nudges it.
  auto& screenMotion = screen.AddComponent<Animator>();
  screenMotion.motions.push_back(
      {std::string(LetterTyping::kRefuseTrigger), "", Animator::MotionKind::Shake, 0.3f, {0.12f, 0, 0}, {}});
  screenMotion.motions.push_back({"success", "", Animator::MotionKind::Punch, 0.35f, {0.18f, 0.18f, 0}, {}});
  screenMotion.motions.push_back({"fail", "", Animator::MotionKind::Shake, 0.45f, {0.25f, 0, 0}, {}});
  screenMotion.motions.push_back({"nudge", "", Animator::MotionKind::Shake, 0.25f, {0.07f, 0, 0}, {}});
}

// The paper's canvas: the word of a sticker in the middle, the receipt's
// lines above the print line. The paper's camera draws it into rr.
void SceneAssembler::BuildPaperCanvas(PaperRenderTextureScript& rt) {
  SceneObject& canvas = scene_.CreateObject("PaperCanvas");
  canvas.layer = Layers::kOffscreen;
  canvas.SetPosition(layout::kPaperCanvasPosition);
  canvas.SetLocalScale({0.01f, 0.01f, 0.01f});
  Text& word = WorldText(canvas, "Word", "", {0, 0, PaperRenderTextureScript::kSlideDepth}, Quat::Identity(),
                         {2 * kCanvasHalfWidth - 36, 150, 0}, 120, kInk);
  rt.wordText = &word;
  // The receipt's lines ride on the word, so a slide of the word feeds them.
  const float receiptHeight = kLineHeight * kReceiptLines + 10;
  paperText_ =
      &WorldText(word.object(), "PaperText", "", {0, kPrintLine + receiptHeight / 2, 0}, Quat::Identity(),
                 {2 * kCanvasHalfWidth - 36, receiptHeight, 0}, kReceiptFont, kInk);
  paperText_->align = TextAlign::Left;
  paperText_->maxLines = kReceiptLines;
  // Paper over the canvas's top edge, drawn unlit in the paper's own colour
  // over the text: a line fed past it has left the paper instead of being
  // cut off where it stands.
  SceneObject& cover = scene_.CreateObject("TopCover", &canvas);
  cover.layer = Layers::kOffscreen;
  cover.SetLocalPosition({0, (kTopCover + kCanvasHalfHeight + 60) / 2, -30});
  auto& coverImage = cover.AddComponent<Image>();
  coverImage.sprite = "panel";
  coverImage.cornerRadius = 0;
  coverImage.color = kPaperColor;
  coverImage.size = {2 * kCanvasHalfWidth + 20, kCanvasHalfHeight + 60 - kTopCover, 0};
  SceneObject& paperCam = scene_.CreateObject("PaperCamera", &canvas);
  paperCam.SetLocalPosition({0, 0, -1000});
  auto& cam = paperCam.AddComponent<Camera>();
  cam.fieldOfView = 2 * std::atan(kCanvasHalfHeight / 1000) / kDegToRad;
  cam.nearClip = 1;
  cam.farClip = 20;
  cam.background = kPaperColor;
  cam.cullingMask = Layers::Bit(Layers::kOffscreen);
  cam.targetTexture = rt.rr;
}

// Printer: a low body with its slot on top; the receipt (receipt mode) or
// the sticker strip (sticker mode) rises out of the slot, leaning back to
// face the player. Answers the knife's motion.
Animator& SceneAssembler::BuildPrinter(SceneObject& printer, PaperScript& paper,
                                       PaperRenderTextureScript& rt) {
  const Quat upright = Quat::Euler(layout::kCameraPitch - 5, 0, 0);
  StaticMesh(printer, "rounded_box", {0.3f, 0.32f, 0.38f, 1}, {0, 0.2f, 0.05f},
             {kReceiptWidth + 0.3f, 0.2f, 0.7f})
      .name = "PrinterBody";
  const Vec3 slot{0, 0.3f, -0.05f};
  StaticMesh(printer, "box", {0.1f, 0.1f, 0.12f, 1}, slot, {kReceiptWidth + 0.1f, 0.02f, 0.12f}).name =
      "Slot";

  SceneObject& receipt = scene_.CreateObject("Receipt", &printer);
  receipt.SetLocalPosition(slot);
  receipt.SetLocalRotation(upright);
  SceneObject& roll = scene_.CreateObject("Roll", &receipt);
  auto& rollAnim = roll.AddComponent<Animator>();
  // The paper comes out of the slot over the first few words, as far as the
  // printer feeds it (0.3), and stays out.
  const float feedOut = 0.1f;
  rollAnim.floatBindings.push_back(
      {"paperWrite", {0, -feedOut, 0}, {0, -feedOut + feedOut / PaperScript::kReceiptLimit, 0}});
  const float receiptHeight3d = kReceiptWidth * kPaperAspect;
  SceneObject& sheet =
      Mesh(roll, "quad", Rgba::White(), {0, receiptHeight3d / 2, 0}, {kReceiptWidth, receiptHeight3d, 1});
  sheet.name = "Paper";
  sheet.GetComponent<Renderer>()->material = Showing(rt.rr, Rgba::White());
  paper.paperAnim = &rollAnim;
  paper.receiptPaper = &receipt;

  // Sticker strip: stickers follow one another up out of the slot; the
  // front one shows what is being typed, the knife cuts it off at the slot.
  SceneObject& strip = scene_.CreateObject("StickerStrip", &printer);
  strip.SetLocalPosition(slot);
  strip.SetLocalRotation(upright);
  paper.stickerPaper = &strip;
  paper.mat = Color({0.96f, 0.96f, 0.94f, 1});
  paper.rndTextureMat = Showing(rt.rr, Rgba::White());
  paper.goStickerRRmat = Showing(rt.rr2, Rgba::White());
  const float stickerHeight = kStickerWidth * kPaperAspect;
  // The backing the stickers are peeled off, showing round the front one.
  const float backingTop = 0.12f + stickerHeight + 0.08f;
  Mesh(strip, "quad", {0.93f, 0.86f, 0.62f, 1}, {0, backingTop / 2, 0.03f},
       {kStickerWidth + 0.16f, backingTop, 1})
      .name = "Backing";
  auto sticker = [&](const std::string& name, float y, const MaterialRef& face) -> SceneObject& {
    SceneObject& s = scene_.CreateObject(name, &strip);
    s.SetLocalPosition({0, y, 0});
    SceneObject& holder = scene_.CreateObject("Holder", &s);
    // The cut piece is the sticker's die-cut paper; its cut animation
    // carries the sticker away once the knife is through.
    SceneObject& piece = Mesh(holder, "box", Rgba::White(), {0, 0, 0.012f},
                              {kStickerWidth + 0.06f, stickerHeight + 0.06f, 0.02f});
    piece.name = "CutPiece";
    piece.AddComponent<StickerCutAnimation>().SetEnabled(false);
    SceneObject& f = Mesh(holder, "quad", Rgba::White(), {0, 0, -0.002f}, {kStickerWidth, stickerHeight, 1});
    f.name = "Face";
    f.GetComponent<Renderer>()->material = face;
    return s;
  };
  const float frontY = 0.12f + stickerHeight / 2;
  paper.sticker = &sticker("Sticker", frontY, paper.rndTextureMat);
  paper.sticker2 = &sticker("Sticker2", frontY - kStickerPitch, paper.mat);
  SceneObject& burst = *BurstTemplate();
  paper.particle = burst.GetComponent<ParticleSystem>();

  // The knife waits beside the slot and sweeps across it and back.
  SceneObject& knife = scene_.CreateObject("Knife", &strip);
  knife.SetLocalPosition({-kStickerWidth / 2 - 0.45f, 0.06f, -0.05f});
  Mesh(knife, "box", {0.82f, 0.84f, 0.88f, 1}, {0.2f, 0, 0}, {0.5f, 0.08f, 0.04f}).name = "Blade";
  Mesh(knife, "rounded_box", {0.7f, 0.15f, 0.12f, 1}, {-0.15f, 0, 0}, {0.3f, 0.14f, 0.1f}).name = "Handle";
  auto& sweep = knife.AddComponent<Animator>();
  sweep.motions.push_back(
      {"cut", "", Animator::MotionKind::Bounce, PaperScript::kCutTime, {kStickerWidth + 0.6f, 0, 0}, {}});
  return sweep;
}

void SceneAssembler::BuildTrash(SceneObject& station) {
  SceneObject& trash = scene_.CreateObject("Trash", &station);
  trash.SetPosition(layout::kTrashPosition);
  SceneObject& spot = scene_.CreateObject("PileSpot", &trash);
  spot.SetLocalPosition({0, 0.2f, 0});
  StaticMesh(trash, "can", {0.35f, 0.4f, 0.45f, 1}, {0, 0.4f, 0}, {1.7f, 0.9f, 1.7f}).name = "Bin";
  trash_ = &trash;
}

// Conveyor belt: the completed products ride along it and drop off its
// end. One repeat of its texture spans as far as the belt moves in a
// second, so the ribs travel with the products.
void SceneAssembler::BuildProductLine(SceneObject& station) {
  SceneObject& belt = scene_.CreateObject("ProductLine", &station);
  belt.SetPosition(layout::kProductLinePosition);
  auto& line = belt.AddComponent<ProductLineScript>();
  const float length = ProductLineScript::kDropDistance;
  StaticMesh(belt, "box", {0.2f, 0.2f, 0.23f, 1}, {length / 2, -0.02f, 0}, {length + 0.3f, 0.2f, 0.85f})
      .name = "BeltFrame";
  SceneObject& surface = Mesh(belt, "box", Rgba::White(), {length / 2, 0.085f, 0}, {length, 0.01f, 0.7f});
  surface.name = "Belt";
  line.lineMat = std::make_shared<Material>();
  line.lineMat->name = "belt";
  line.lineMat->texture = "belt";
  line.lineMat->mainColor = {0.45f, 0.45f, 0.5f, 1};
  // The top face's texture runs along the belt in v.
  line.lineMat->mainTextureScale[1] = length / ProductLineScript::kBeltSpeed;
  surface.GetComponent<Renderer>()->material = line.lineMat;
  SceneObject& holder = scene_.CreateObject("Holder", &belt);
  holder.SetLocalPosition({0, 0.09f, 0});
  line.holder = &holder;
}

}  // namespace sw
