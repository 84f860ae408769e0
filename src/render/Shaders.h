#pragma once

namespace sw::shaders {

// Sources without their version line: ShaderProgram adds "#version 330 core"
// or "#version 300 es" for the context at hand. Attribute locations are fixed
// by layout qualifiers so every program shares one vertex layout per kind.

// Lit meshes: position 0, normal 1, uv 2, blend-shape delta 3. Built twice,
// with MESH_TEXTURED defined 0 or 1 in both stages: a software rasteriser
// runs a texture fetch for every pixel of a program that has one, used or not.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Interface elements, world widgets, particles and trails: position 0,
// uv 1 (atlas coordinates for text, local units from the centre for
// shapes), colour 2, shape 3 (half width, half height, corner radius, fill
// edge), kind 4 (0 solid, 1 text, 10 + SpriteShape).
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace sw::shaders
