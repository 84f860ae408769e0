/*
 * Holds the GLSL for two families of programs: lit meshes, and flat quads that carry text, panels
 * and icons. The mesh vertex stage does all the lighting and hands its fragment stage a finished
 * colour, or a factor and an offset for a texture. The quad vertex stage only transforms and
 * passes on, leaving the fragment stage to work out each shape's coverage from a distance.
 * MESH_TEXTURED and QUAD_CLASS select the variant and must be defined between the version line and
 * these texts, since the preprocessor tests them.
 */
#include "render/Shaders.h"

namespace sw::shaders {

// The blend shape moves the position only; the normal stays that of the unblended mesh.
// uLightDirection points towards the light and must have unit length, as the diffuse term uses it
// without normalizing. Ambient goes by n.y: weight 0 facing down, 0.5 on a wall, 1 facing up. The
// rim's factor 1 - n.y * n.y is 1 on a wall and 0 on a floor. The normal must be flipped before
// any of these terms, or an inside face would be lit as its outside. At uEmission 0 the colour is
// base * light + highlight; at 1 it is base * 1.15 + 0.18, whatever the light.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aDelta;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uBlend;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec4 uColor;
uniform float uEmission;
#if MESH_TEXTURED
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec2 vUv;
// The texture's colour is multiplied by vTint.rgb, then vAdd is added.
out vec4 vTint;
out vec3 vAdd;
#else
out vec4 vColor;
#endif
// Lit per vertex: a software rasteriser spends most of a frame on pixels, and
// with one directional light flat faces come out the same either way.
// A warm key light from above the camera, a warm sky-to-floor ambient, a soft
// highlight and a cool rim on sides seen edge-on (not on floors and tops,
// which the camera sees at a slant), so round products stand out from the
// warm wood behind them. The emission's glow is folded in here too: the
// colour is linear in what is interpolated, so an untextured pixel only
// takes its colour.
void main() {
  vec4 world = uModel * vec4(aPosition + aDelta * uBlend, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 view = normalize(uCameraPosition - world.xyz);
  // Seen from behind (transparent solids show their inside): light the side seen.
  if (dot(n, view) < 0.0) n = -n;
  float diffuse = max(dot(n, uLightDirection), 0.0);
  vec3 ambient = mix(vec3(0.33, 0.28, 0.26), vec3(0.58, 0.57, 0.58), 0.5 + 0.5 * n.y);
  vec3 light = ambient + diffuse * vec3(0.88, 0.77, 0.6);
  float edge = 1.0 - max(dot(n, view), 0.0);
  float rim = edge * edge * edge * (1.0 - n.y * n.y);
  vec3 highlight = vec3(pow(max(dot(n, normalize(uLightDirection + view)), 0.0), 32.0) * 0.22 + edge * edge * edge * 0.06)
      + rim * vec3(0.2, 0.24, 0.3);
  // mix(base * light + highlight, base * 1.15 + 0.18, emission)
  vec3 scale = uColor.rgb * mix(light, vec3(1.15), uEmission);
  vec3 add = mix(highlight, vec3(0.18), uEmission);
#if MESH_TEXTURED
  vUv = aUv * uUvScale + uUvOffset;
  vTint = vec4(scale, uColor.a);
  vAdd = add;
#else
  vColor = vec4(scale + add, uColor.a);
#endif
  gl_Position = uViewProjection * world;
}
)";

// Both stages need the same MESH_TEXTURED value, since it decides which varyings exist on each
// side. vAdd comes after the multiplication, so a black texel still shows the highlight. Alpha is
// a plain product: a texel of 0.5 under a colour of 0.8 gives 0.4.
const char* const kMeshFragment = R"(
layout(location = 0) out vec4 oColor;
#if MESH_TEXTURED
in vec2 vUv;
in vec4 vTint;
in vec3 vAdd;
uniform sampler2D uTexture;
void main() {
  vec4 t = texture(uTexture, vUv);
  oColor = vec4(t.rgb * vTint.rgb + vAdd, t.a * vTint.a);
}
#else
in vec4 vColor;
void main() {
  oColor = vColor;
}
#endif
)";

// There is no model matrix, so positions must arrive already placed in the space uViewProjection
// expects, and quads with different placements can share a draw. The kind is flat because it is a
// code, not a quantity: blending 11 and 13 would name a third shape. The size, radius and fill
// edge in aShape are interpolated, so a quad's corners must all carry the same values to keep them
// constant across it.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aKind;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
flat out float vKind;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vKind = aKind;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
flat in float vKind;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 oColor;

float roundBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
// Coverage of a pixel by the inside (d < 0) of a distance field, whatever
// the units of d: one pixel of smoothing at every scale.
float cover(float d) {
  float w = max(fwidth(d), 1e-5);
  return clamp(0.5 - d / w, 0.0, 1.0);
}
float star(vec2 n) {
  const float sector = 1.2566371;
  float a = atan(n.x, n.y);
  a = abs(mod(a + sector * 0.5, sector) - sector * 0.5);
  vec2 q = length(n) * vec2(sin(a), cos(a));
  vec2 tip = vec2(0.0, 0.95);
  vec2 inner = 0.42 * vec2(sin(sector * 0.5), cos(sector * 0.5));
  vec2 e = inner - tip, w = q - tip;
  float side = e.x * w.y - e.y * w.x;
  return segment(q, tip, inner) * (side > 0.0 ? 1.0 : -1.0);
}
// The plain shapes: a circle (1), a ring (11), a pill (12), else a rounded
// rectangle of corner radius vShape.z.
float plainShape(int shape, vec2 p, vec2 halfSize, float s) {
  if (shape == 1) return length(p) - s;
  if (shape == 11) return abs(roundBox(p, halfSize, min(vShape.z, s))) - max(1.5, s * 0.08);
  if (shape == 12) return roundBox(p, halfSize, s * 0.25);
  return roundBox(p, halfSize, min(vShape.z, s));
}

// One program per class of quad (QUAD_CLASS, see QuadPipeline): a software
// rasteriser runs every branch of a shader for every pixel, so a full-screen
// dim or a line of text must not pay for the shapes, nor a panel, a button
// or a confetti strip for the icons.
#if QUAD_CLASS == 0
void main() {
  oColor = vColor;
}
#elif QUAD_CLASS == 1
void main() {
  float d = texture(uAtlas, vUv).r;
  float w = max(fwidth(d), 1e-4) * 0.7;
  // An outlined glyph (kind 2) is the glyph grown by its rim's width.
  float edge = vKind > 1.5 ? 0.5 - vShape.x : 0.5;
  oColor = vec4(vColor.rgb, vColor.a * smoothstep(edge - w, edge + w, d));
}
#elif QUAD_CLASS == 2
// Rounded rectangles, circles, rings and confetti, drawn as class 3 draws them.
void main() {
  int shape = int(vKind + 0.5) - 10;
  vec2 p = vUv;
  vec2 halfSize = vShape.xy;
  float s = max(min(halfSize.x, halfSize.y), 1e-5);
  float d = plainShape(shape, p, halfSize, s);
  float fill = cover(p.x - vShape.w);
  oColor = vec4(vColor.rgb, vColor.a * cover(d) * fill);
}
#else
void main() {
  int kind = int(vKind + 0.5);
  vec2 p = vUv;
  vec2 halfSize = vShape.xy;
  float s = max(min(halfSize.x, halfSize.y), 1e-5);
  vec2 n = p / s;
  vec3 rgb = vColor.rgb;
  float d;
  int shape = kind - 10;
  if (shape == 2) {
    float len = length(n);
    d = len - 1.0;
    vec3 gold = vec3(1.0, 0.80, 0.20);
    float ring = cover(abs(len - 0.80) - 0.06);
    vec3 face = mix(gold, vec3(0.85, 0.55, 0.08), ring);
    face *= 1.0 + 0.25 * clamp(n.y - n.x, -1.0, 1.0) * 0.5;
    rgb = face * vColor.rgb;
  } else if (shape == 3) {
    float finger = roundBox(n - vec2(-0.05, 0.35), vec2(0.17, 0.55), 0.17);
    float palm = roundBox(n - vec2(0.12, -0.45), vec2(0.42, 0.40), 0.22);
    float thumb = segment(n, vec2(-0.30, -0.25), vec2(-0.55, 0.05)) - 0.13;
    d = min(min(finger, palm), thumb);
    rgb = mix(vec3(0.12, 0.12, 0.15), vColor.rgb, cover(d + 0.09));
  } else if (shape == 4) {
    float a = atan(n.y, n.x);
    float teeth = clamp(cos(a * 8.0) * 2.5, -1.0, 1.0) * 0.5 + 0.5;
    d = max(length(n) - (0.70 + 0.22 * teeth), 0.30 - length(n));
  } else if (shape == 5) {
    d = star(n);
  } else if (shape == 6) {
    d = min(segment(n, vec2(-0.60, 0.0), vec2(-0.20, -0.40)), segment(n, vec2(-0.20, -0.40), vec2(0.65, 0.50))) -
        0.14;
  } else if (shape == 7) {
    d = min(segment(n, vec2(-0.6, -0.6), vec2(0.6, 0.6)), segment(n, vec2(-0.6, 0.6), vec2(0.6, -0.6))) - 0.14;
  } else if (shape == 8) {
    d = min(length(n - vec2(0.0, 0.22)) - 0.58, roundBox(n - vec2(0.0, -0.62), vec2(0.26, 0.22), 0.08));
  } else if (shape == 9) {
    float body = roundBox(n - vec2(-0.55, 0.0), vec2(0.18, 0.25), 0.05);
    float t = clamp((n.x + 0.40) / 0.45, 0.0, 1.0);
    float cone = max(abs(n.x + 0.175) - 0.225, abs(n.y) - mix(0.25, 0.60, t));
    vec2 c = n - vec2(0.05, 0.0);
    float wedge = abs(c.y) - c.x;
    float wave1 = max(abs(length(c) - 0.45) - 0.07, wedge);
    float wave2 = max(abs(length(c) - 0.78) - 0.07, wedge);
    d = min(min(body, cone), min(wave1, wave2));
  } else if (shape == 10) {
    float phone = abs(roundBox(n, vec2(0.32, 0.62), 0.12)) - 0.07;
    float left = min(segment(n, vec2(-0.58, -0.30), vec2(-0.58, 0.30)), segment(n, vec2(-0.80, -0.16), vec2(-0.80, 0.16)));
    float right = min(segment(n, vec2(0.58, -0.30), vec2(0.58, 0.30)), segment(n, vec2(0.80, -0.16), vec2(0.80, 0.16)));
    d = min(phone, min(left, right) - 0.06);
  } else {
    d = plainShape(shape, p, halfSize, s);
  }
  float fill = cover(p.x - vShape.w);
  oColor = vec4(rgb, vColor.a * cover(d) * fill);
}
#endif
)";

}  // namespace sw::shaders
