#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/RenderTexture.h"
#include "core/Rgba.h"

namespace sw {

// A shared material: renderers hold it by shared pointer, so a change shows
// on every renderer that uses it.
struct Material {
  std::string name;
  Rgba mainColor = Rgba::White();
  float mainTextureOffset[2] = {0, 0};
  // Repeats of the texture across the mesh's texture square, before the offset.
  float mainTextureScale[2] = {1, 1};
  std::string texture;  // named texture the renderer knows ("belt", "paper", ...), or empty
  // A render texture shown in the place of `texture` when set.
  RenderTextureRef renderTexture;
  std::set<std::string> keywords;
  std::map<std::string, std::string> overrideTags;
  int renderQueue = -1;  // -1: the shader's own

  void EnableKeyword(const std::string& k) { keywords.insert(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords.count(k) != 0; }
  void SetOverrideTag(const std::string& tag, const std::string& value) { overrideTags[tag] = value; }
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, Rgba color) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->mainColor = color;
  return m;
}

}  // namespace sw
