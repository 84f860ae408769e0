#pragma once

namespace sw {

// The "hand" sprite, a hand pointing up, as every pointing hand of the game
// draws it: its fingertip lies at this share of the sprite's size from its
// centre, and the palm below it; drawn this large in reference pixels.
struct HandSprite {
  static constexpr float kFingertipX = -0.025f;
  static constexpr float kFingertipY = 0.45f;
  static constexpr float kSize = 130;
  // From the fingertip down to the sprite's lower edge, in sprite sizes.
  static constexpr float kBelowTip = 0.5f + kFingertipY;
  // A hand near the screen's lower edge shrinks, down to this share of its
  // size, so that all of it shows.
  static constexpr float kLeast = 0.3f;

  // The hand's size for a fingertip `tipY` pixels above the screen's lower
  // edge, when it dips `dip` pixels below its rest.
  static constexpr float SizeAbove(float tipY, float size, float dip) {
    const float room = (tipY - dip) / kBelowTip;
    return room >= size ? size : room > size * kLeast ? room : size * kLeast;
  }
};

}  // namespace sw
