#pragma once

#include "content/GameContent.h"
#include "core/Quat.h"
#include "core/Vec3.h"

namespace sw {

// Where the scene assembly puts things, in scene units. The camera looks
// down on a shop counter: the keyboard lies flat near the camera (bottom of
// the screen), the print station stands behind it, and the shelves rise in
// tiers at the back (top of the screen).
namespace layout {

// Where the camera starts; CameraFit then frames each level for the screen's
// shape, pitching between kMinPitch and kMaxPitch.
constexpr Vec3 kCameraPosition{0, 12, -10};
constexpr float kCameraPitch = 47.5f;  // degrees down, preferred
constexpr float kMinPitch = 40, kMaxPitch = 62;
constexpr float kWideMinPitch = 50;  // with the shelves beside the counter
constexpr float kCameraFov = 46;

// The interface's top bar and the band under it for banners and flights, in
// reference pixels (portrait 1080x1920, landscape 1920x1080), and the margins
// the shop keeps from the other screen edges.
constexpr float kTopBarHeight = 250;
constexpr float kTopBarHeightWide = 150;
constexpr float kBannerBand = 170;
constexpr float kBannerBandWide = 140;
constexpr float kBottomMargin = 24;
constexpr float kSideMargin = 16;
// The result cards' middle, below the screen's, and their size. A
// landscape screen is 1080 reference pixels tall: there the cards stand
// higher (over the dimmed top bar). The success card's CONTINUE stands
// higher than the game-over card's TRY AGAIN, leaving room under it for
// the shop's button.
constexpr float kResultCardY = -40;
constexpr float kResultCardLiftWide = 100;
constexpr float kResultCardWidth = 860, kResultCardHeight = 820;
constexpr float kContinueButtonY = -140;
constexpr float kShopButtonY = -320;

// Keyboard slots: rows of four, row 0 farthest from the camera.
constexpr float kSlotColumnStep = 1.45f;
constexpr float kSlotRowStep = 1.12f;
constexpr float kFirstRowZ = -3.3f;
constexpr float kKeyboardY = 0;
// The shop counter the keyboard and the print station stand on, and the
// floor well below it, so no two tops share a plane.
constexpr float kCounterTop = 0.1f;
constexpr float kCounterFront = -7.7f, kCounterBack = 0.4f, kCounterHalfWidth = 3.8f;
constexpr float kFloorTop = -1.2f;
// Enter and delete stand in a row of their own in front of the grid.
constexpr float kSpecialKeyGap = 0.25f;  // beyond the last row, in z
constexpr float kSpecialKeyX = 1.6f;

// Shelves: up to four across and three tiers; a level the player swipes
// along takes six across, so two tiers hold them all.
constexpr int kShelvesPerTier = kMaxShelvesPerTier;
constexpr int kShelvesPerWideTier = 6;
constexpr int kMaxTiers = kMaxShelfTiers;
// Tier rows rise and recede together; levels with fewer tiers start a little
// farther back, enough for the products riding the belt to pass below the
// front name tags without a band of bare floor.
constexpr float kRowY0 = 0.3f, kRowYStep = 1.65f;
constexpr float kRowZ0 = 1.2f, kRowZStep = 1.55f;
constexpr Vec3 kItemStep{0, 0, 1.2f};        // from one slot of a shelf to the next, going back
constexpr float kShelfUnitHalfWidth = 1.0f;  // a shelf unit's, its side panels included

// Print station.
// The printer stands left of the typing screen, where the belt carries
// nothing yet, so its paper may rise in front of the belt; the trash bin
// stands on the right. The screen stays below the belt, so the products
// riding it show whole.
constexpr Vec3 kScreenPosition{0.35f, 1.1f, -1.8f};
constexpr Vec3 kPaperPosition{-2.75f, 0,
                              -1.65f};  // the printer's foot; paper and stickers rise from its slot
constexpr Vec3 kTrashPosition{3.55f, -0.1f, -1.85f};
constexpr Vec3 kProductLinePosition{-5, 0.05f, 0.2f};  // the belt runs along +x
// The paper's canvas lies out of every level camera's sight, on the
// offscreen layer, where only the paper's camera looks.
constexpr Vec3 kPaperCanvasPosition{0, -60, 0};

inline Quat CameraRotation() {
  return Quat::Euler(kCameraPitch, 0, 0);
}

// Shelf row r (0 nearest) of a level that uses `tiers` rows.
inline Vec3 TierOrigin(int tier, int tiers) {
  const float row = static_cast<float>(tier) + (tiers < kMaxTiers ? 0.4f : 0.0f);
  return {0, kRowY0 + row * kRowYStep, kRowZ0 + row * kRowZStep};
}

inline Vec3 SlotPosition(int index) {
  const int row = index / 4, col = index % 4;
  return {(static_cast<float>(col) - 1.5f) * kSlotColumnStep, kKeyboardY,
          kFirstRowZ - static_cast<float>(row) * kSlotRowStep};
}

// Shelf s of a level with `count` shelves: tiers of up to four, spaced more
// tightly when a tier is full. A level the player swipes along (`wide`) lays
// them out wider than the screen, widely spaced, its tiers filled evenly.
inline Vec3 ShelfOrigin(int s, int count, bool wide = false) {
  const auto tiersOf = [count](int across) { return (count + across - 1) / across; };
  const int perTier =
      wide ? (count + tiersOf(kShelvesPerWideTier) - 1) / tiersOf(kShelvesPerWideTier) : kShelvesPerTier;
  const int tiers = tiersOf(perTier);
  const int tier = s / perTier;
  const int left = count - tier * perTier;
  const int inTier = left < perTier ? left : perTier;
  const float spacing = !wide && inTier >= kShelvesPerTier ? 2.05f : 2.6f;
  const float x = (static_cast<float>(s % perTier) - (static_cast<float>(inTier) - 1) / 2) * spacing;
  return TierOrigin(tier, tiers) + Vec3{x, 0, 0};
}

// On a landscape screen the shelves stand left of the counter instead of
// behind it, on a plinth, in tiers of four, or of up to six when that saves
// a tier, a full tier's right end at kWideShelvesRight, clear of the
// printer; their fronts come forward by kWideShelvesForward. A level the
// player swipes along keeps them behind the counter.
constexpr float kWideShelvesRight = -5.0f;
constexpr float kWideShelvesForward = 5.5f;
inline Vec3 WideShelfOrigin(int s, int count) {
  const int perTier = count <= 2 * kShelvesPerTier ? kShelvesPerTier : (count + 1) / 2;
  const int tiers = (count + perTier - 1) / perTier;
  const auto spacing = [](int inTier) { return inTier >= kShelvesPerTier ? 2.05f : 2.6f; };
  // Fewer shelves stand in the middle of a full tier's place.
  const int widest = perTier;
  const float shift =
      kWideShelvesRight - kShelfUnitHalfWidth - (static_cast<float>(widest) - 1) / 2 * spacing(widest);
  const int tier = s / perTier;
  const int left = count - tier * perTier;
  const int inTier = left < perTier ? left : perTier;
  const float x = (static_cast<float>(s % perTier) - (static_cast<float>(inTier) - 1) / 2) * spacing(inTier);
  return TierOrigin(tier, tiers) + Vec3{x + shift, 0, -kWideShelvesForward};
}

// How far from the middle the camera's frame takes shelves: those of a full
// tier of four. Shelves beyond it are the ones a swipe brings into view.
constexpr float kFramedShelfX = 1.5f * 2.05f;

}  // namespace layout
}  // namespace sw
