#pragma once

namespace sw {

class Scene;

// A scene that shows everything the renderer draws, for --demo: every mesh
// kind (textured, glowing, transparent and pressed variants), world labels,
// particles, a trail, and every interface widget and sprite shape with
// rich-text colour and strike-through. Laid out for the engine's screen size
// at build time.
void BuildDemoScene(Scene& scene);

}  // namespace sw
