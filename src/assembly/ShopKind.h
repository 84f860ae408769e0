#pragma once

#include <string>

namespace sw {

// The fixtures a shop is furnished with, by the shop's name in the level
// file; a shop of another name gets the plain wooden cubbies.
enum class ShopKind { Cubbies, Grocery, Bakery, Pharmacy, Hardware, Florist, ToyShop, FishMarket, Stationer };

inline ShopKind ShopKindOf(const std::string& name) {
  if (name == "Grocery") return ShopKind::Grocery;
  if (name == "Bakery") return ShopKind::Bakery;
  if (name == "Pharmacy") return ShopKind::Pharmacy;
  if (name == "Hardware") return ShopKind::Hardware;
  if (name == "Florist") return ShopKind::Florist;
  if (name == "Toy Shop") return ShopKind::ToyShop;
  if (name == "Fish Market") return ShopKind::FishMarket;
  if (name == "Stationer") return ShopKind::Stationer;
  return ShopKind::Cubbies;
}

}  // namespace sw
