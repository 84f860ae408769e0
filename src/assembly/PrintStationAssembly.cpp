#include "print/PrintStationDriver.h"
#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "core/Animator.h"
#include "core/ParticleSystem.h"
#include "core/RenderTexture.h"
#include "core/Renderer.h"
#include "core/Widgets.h"
#include "print/PaperRenderTextureScript.h"
#include "print/PaperScript.h"
#include "print/ProductLineScript.h"
#include "print/ScreenScript.h"

namespace sw {

void SceneAssembler::BuildPrintStation() {
  SceneObject& station = scene_.CreateObject("PrintStation");

  // Typing screen: a dark display with the typed text and its cursor, tilted
  // back to face the camera that looks down on the counter.
  // The display's body hangs below its text, so a shake moves them together.
  const Quat facing = Quat::Euler(layout::kCameraPitch - 10, 0, 0);
  SceneObject& screen = scene_.CreateObject("TypingScreen", &station);
  screen.SetPosition(layout::kScreenPosition + facing * Vec3{0, 0, -0.17f});
  screen.SetRotation(facing);
  Mesh(screen, "box", {0.14f, 0.12f, 0.2f, 1}, {0, 0, 0.17f}, {3.7f, 1.1f, 0.3f}).name = "ScreenBody";
  auto& screenText = screen.AddComponent<Text>();
  screenText.size = {3.5f, 0.9f, 0};
  screenText.fontSize = 0.62f;
  auto& screenScript = screen.AddComponent<ScreenScript>();
  screenScript.green = {0.35f, 1.0f, 0.5f, 1};
  screenScript.red = {1.0f, 0.3f, 0.3f, 1};
  screenText.color = screenScript.green;
  screenScript.caption = &WorldText(screen, "Caption", "", {0, -0.38f, -0.01f}, Quat::Identity(),
                                    {3.4f, 0.2f, 0}, 0.17f, screenScript.amber);
  auto& screenMotion = screen.AddComponent<Animator>();
  screenMotion.motions.push_back({"fail", "", Animator::MotionKind::Shake, 0.45f, {0.22f, 0, 0}});
  screenMotion.motions.push_back({"nudge", "", Animator::MotionKind::Shake, 0.25f, {0.07f, 0, 0}});

  // Printer: receipt mode shows a paper strip fed out of the printer, with the
  // paper text and the word being typed; sticker mode a strip of stickers.
  SceneObject& printer = scene_.CreateObject("Printer", &station);
  printer.SetPosition(layout::kPaperPosition);
  Mesh(printer, "box", {0.3f, 0.32f, 0.38f, 1}, {0, -0.1f, 0}, {1.6f, 0.5f, 1.0f}).name = "PrinterBody";
  auto& paper = printer.AddComponent<PaperScript>();

  SceneObject& receipt = scene_.CreateObject("Receipt", &printer);
  receipt.SetLocalPosition({0, 0.2f, 0.1f});
  receipt.SetLocalRotation(facing);
  SceneObject& roll = scene_.CreateObject("Roll", &receipt);
  auto& rollAnim = roll.AddComponent<Animator>();
  rollAnim.floatBindings.push_back({"paperWrite", {0, 0, 0}, {0, 2.5f, 0}});
  Mesh(roll, "quad", {0.97f, 0.96f, 0.92f, 1}, {0, 0.55f, 0}, {1.1f, 1.1f, 1}).name = "Paper";
  paperText_ = &WorldText(roll, "PaperText", "", {0, 0.55f, -0.02f}, Quat::Identity(), {1.0f, 1.0f, 0}, 0.15f,
                          {0.15f, 0.15f, 0.2f, 1});
  paperText_->align = TextAlign::Left;
  SceneObject& canvas = scene_.CreateObject("PaperCanvas", &roll);
  canvas.SetLocalPosition({0, 1.15f, 0});
  canvas.SetLocalScale({0.01f, 0.01f, 0.01f});
  Text& word =
      WorldText(canvas, "Word", "", {0, 0, -15}, Quat::Identity(), {110, 24, 0}, 20, {0.1f, 0.1f, 0.5f, 1});
  paper.paperAnim = &rollAnim;
  paper.receiptPaper = &receipt;

  auto& rt = printer.AddComponent<PaperRenderTextureScript>();
  rt.wordText = &word;
  for (RenderTextureRef* t : {&rt.rr, &rt.rr2, &rt.rr3}) {
    *t = std::make_shared<RenderTexture>();
    (*t)->name = "paper";
  }

  SceneObject& strip = scene_.CreateObject("StickerStrip", &printer);
  strip.SetLocalPosition({0, 0.25f, 0});
  paper.stickerPaper = &strip;
  paper.mat = Color({0.98f, 0.98f, 0.95f, 1});
  paper.rndTextureMat = Color({1.0f, 0.9f, 0.55f, 1});
  paper.goStickerRRmat = Color({0.7f, 0.95f, 0.75f, 1});
  auto sticker = [&](const std::string& name, float x) -> SceneObject& {
    SceneObject& s = scene_.CreateObject(name, &strip);
    s.SetLocalPosition({x, 0, 0});
    SceneObject& holder = scene_.CreateObject("Holder", &s);
    SceneObject& piece = scene_.CreateObject("CutPiece", &holder);
    auto& cut = piece.AddComponent<Animator>();
    cut.SetEnabled(false);
    Mesh(holder, "box", Rgba::White(), {0, 0, 0}, {0.9f, 0.05f, 0.9f}).name = "Face";
    return s;
  };
  paper.sticker = &sticker("Sticker", 0);
  paper.sticker2 = &sticker("Sticker2", 1.0f);
  SceneObject& burst = *BurstTemplate();
  paper.particle = burst.GetComponent<ParticleSystem>();

  SceneObject& trash = scene_.CreateObject("Trash", &station);
  trash.SetPosition(layout::kTrashPosition);
  SceneObject& spot = scene_.CreateObject("PileSpot", &trash);
  spot.SetLocalPosition({0, 0, 0});
  Mesh(trash, "can", {0.35f, 0.4f, 0.45f, 1}, {0, 0.4f, 0}, {1.0f, 0.9f, 1.0f}).name = "Bin";
  trash_ = &trash;

  // Conveyor belt: parcels of completed items ride along it and drop off.
  SceneObject& belt = scene_.CreateObject("ProductLine", &station);
  belt.SetPosition(layout::kProductLinePosition);
  auto& line = belt.AddComponent<ProductLineScript>();
  SceneObject& surface = Mesh(belt, "box", {0.25f, 0.25f, 0.28f, 1}, {5, 0, 0}, {10, 0.2f, 0.7f});
  surface.name = "Belt";
  line.lineMat = std::make_shared<Material>();
  line.lineMat->name = "belt";
  line.lineMat->texture = "belt";
  line.lineMat->mainColor = {0.3f, 0.3f, 0.33f, 1};
  surface.GetComponent<Renderer>()->material = line.lineMat;
  SceneObject& holder = scene_.CreateObject("Holder", &belt);
  line.holder = &holder;

  station.AddComponent<PrintStationDriver>();
}

}  // namespace sw
