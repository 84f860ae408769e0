// A product's model gets its part in its second colour and, when packaged, a
// printed label: a face of the label's colour with a rule across its top and
// the product's name set under it, both in an ink that reads on the face.
// They are built the first time the product shows: a level holds many
// products that wait hidden at the back of their shelves, most of them
// never reached.
#include <algorithm>
#include <optional>

#include "assembly/SceneAssembler.h"
#include "content/ProductLooks.h"
#include "core/ActivateOnStart.h"
#include "core/ProductShape.h"
#include "core/Widgets.h"

namespace sw {
namespace {

// Near-black on a light label, near-white on a dark one.
Rgba Ink(Rgba face) {
  const float light = 0.3f * face.r + 0.59f * face.g + 0.11f * face.b;
  return light > 0.55f ? Rgba{0.12f, 0.1f, 0.1f, 1} : Rgba{0.97f, 0.96f, 0.92f, 1};
}

}  // namespace

void SceneAssembler::ProductParts(SceneObject& model, const ItemDef& item, const Rgba* face) {
  const ProductShape* shape = ProductShape::Find(item.look.shape);
  if (!shape || (shape->part.empty() && (!face || !shape->packaged))) return;
  // The parts hang under one holder in the model's own frame, switched on
  // (and so built) when the model first starts, that is when it first shows.
  SceneObject& dress = scene_.CreateObject("Dress", &model);
  dress.SetActive(false);
  const std::optional<Rgba> label = face ? std::optional<Rgba>(*face) : std::nullopt;
  dress.DeferContent([self = shared_from_this(), item, label](SceneObject& d) {
    self->DressProduct(d, item, label ? &*label : nullptr);
  });
  model.AddComponent<ActivateOnStart>().target = &dress;
}

void SceneAssembler::DressProduct(SceneObject& dress, const ItemDef& item, const Rgba* face) {
  const ProductShape& shape = *ProductShape::Find(item.look.shape);
  if (const auto accent = ProductLooks::Accent(item.look))
    Mesh(dress, shape.part, *accent, {}, {1, 1, 1}).name = "Part";
  if (!face || !shape.packaged) return;
  // In the model's units: the label lies just in front of its front face.
  const float w = shape.labelWidth, h = shape.labelHeight, z = -shape.front - 0.012f;
  const Rgba ink = Ink(*face);
  SceneObject& label = Mesh(dress, "quad", *face, {0, shape.labelRise, z}, {w, h, 1});
  label.name = "Label";
  Mesh(label, "quad", ink, {0, 0.36f, -0.004f}, {0.84f, 0.06f, 1}).name = "Rule";
  // The name under the rule, as large as the label's lower part holds it.
  Text& print = WorldText(dress, "Print", item.name, {0, shape.labelRise - h * 0.1f, z - 0.006f},
                          Quat::Identity(), {w * 0.88f, h * 0.6f, 0}, std::min(w, h) * 0.5f, ink);
  print.fitHeight = true;
  print.minSqueeze = 0.5f;
}

}  // namespace sw
