#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "core/Widgets.h"
#include "ui/PanelCloser.h"
#include "ui/ScreenAnchor.h"
#include "ui/UIManager2.h"
#include "ui/UpgradeManager.h"
#include "ui/UpgradeShop.h"

namespace sw {
namespace {
constexpr Rgba kPanel{0.12f, 0.11f, 0.2f, 1};
constexpr Rgba kRow{0.2f, 0.19f, 0.32f, 1};
constexpr Rgba kDim{0.05f, 0.05f, 0.1f, 0.85f};
constexpr Rgba kGold{1.0f, 0.82f, 0.25f, 1};
constexpr Rgba kButton{0.95f, 0.55f, 0.2f, 1};
constexpr Rgba kShopButton{0.45f, 0.35f, 0.85f, 1};
constexpr Rgba kMuted{0.75f, 0.75f, 0.85f, 1};

// Landscape: the shop column's middle, and how far the offers move.
constexpr float kColumnX = -540;
constexpr Vec3 kOffersWide{420, -50, 0};
constexpr float kRowStep = 200;

SceneObject& InOffers(SceneObject& o) {
  UiWide(o, o.GetComponent<ScreenAnchor>()->offset + kOffersWide);
  return o;
}

}  // namespace

// The shop panel lies over the success panel (it is made after it), and a
// button on the success panel opens it. Without authored upgrades there is
// neither.
void SceneAssembler::BuildShop() {
  if (content_.upgrades.empty()) return;
  UIManager2& ui = *interfaceRoot_->GetComponent<UIManager2>();
  SceneObject& root = *interfaceRoot_;

  SceneObject& holder = scene_.CreateObject("Upgrades", &root);
  holder.layer = Layers::kInterface;
  auto& manager = holder.AddComponent<UpgradeManager>();
  for (const UpgradeDef& u : content_.upgrades) {
    UpgradeManager::UpgradeData record;
    record.level = 0;
    record.fixedPrice = u.fixedPrice;
    record.price = u.price;
    manager.upgradeList.push_back(record);
  }
  auto& shop = holder.AddComponent<UpgradeShop>();
  shop.manager = &manager;

  // On the success card under its CONTINUE: the shop is the second thing a
  // finished level offers.
  SceneObject& card = ui.successPanel->GetComponent<PanelCloser>()->card->object();
  SceneObject& open = UiObject("ShopButton", &card, 0.5f, 0.5f, {0, layout::kShopButtonY, 0}, {360, 110, 0});
  UiImage(open, "panel", kShopButton).cornerRadius = 36;
  UiButton(open, shop, "ShopBtClick");
  SceneObject& openText =
      UiObject("ShopButtonText", &open, 0.5f, 0.5f, {0, layout::kShopButtonY, 0}, {340, 90, 0}, 52);
  UiLocalText(openText, "shop", Rgba::White());
  for (SceneObject* o : {&open, &openText})
    o->GetComponent<ScreenAnchor>()->wide =
        ScreenAnchor::Place{0.5f, 0.5f, {0, layout::kShopButtonY + layout::kResultCardLiftWide, 0}, {}};
  BuildShopPanel(root, shop);
}

// The shop's card: its title and balance over the offers and CLOSE on a
// portrait screen; on a landscape one the title, balance, the notice of a
// press and CLOSE stand in a column left of the offers. A tap on the dim
// around it closes it.
void SceneAssembler::BuildShopPanel(SceneObject& root, UpgradeShop& shop) {
  SceneObject& panel = scene_.CreateObject("ShopPanel", &root);
  panel.layer = Layers::kInterface;
  shop.panel = &panel;
  auto& closer = panel.AddComponent<PanelCloser>();
  closer.panel = &panel;
  closer.name = "shop";
  SceneObject& dim = UiObject("ShopDim", &panel, 0.5f, 0.5f, {0, 0, 0}, {1080, 1920, 0});
  dim.GetComponent<ScreenAnchor>()->fillScreen = true;
  UiImage(dim, "panel", kDim).cornerRadius = 0;
  UiButton(dim, closer, "CloseOutside");
  SceneObject& box = UiObject("ShopBox", &panel, 0.5f, 0.5f, {0, 0, 0}, {900, 1240, 0});
  box.GetComponent<ScreenAnchor>()->wide = ScreenAnchor::Place{0.5f, 0.5f, {0, 0, 0}, {1780, 680, 0}};
  closer.card = &UiImage(box, "panel", kPanel);
  SceneObject& title = UiObject("ShopTitle", &panel, 0.5f, 0.5f, {0, 520, 0}, {800, 110, 0}, 84);
  title.GetComponent<ScreenAnchor>()->wide =
      ScreenAnchor::Place{0.5f, 0.5f, {kColumnX, 200, 0}, {620, 110, 0}};
  UiLocalText(title, "upgrades", kGold);
  SceneObject& coinIcon = UiObject("ShopCoinIcon", &panel, 0.5f, 0.5f, {-70, 410, 0}, {64, 64, 0});
  UiWide(coinIcon, {kColumnX - 70, 80, 0});
  UiImage(coinIcon, "coin", kGold);
  SceneObject& balance = UiObject("ShopBalance", &panel, 0.5f, 0.5f, {40, 410, 0}, {220, 70, 0}, 52);
  UiWide(balance, {kColumnX + 40, 80, 0});
  shop.balanceText = &UiText(balance, "0", Rgba::White());
  BuildShopOffers(panel, shop);

  const float bottom = 250 - kRowStep * static_cast<float>(content_.upgrades.size());
  SceneObject& notice = UiObject("ShopNotice", &panel, 0.5f, 0.5f, {0, bottom + 40, 0}, {800, 80, 0}, 56);
  notice.GetComponent<ScreenAnchor>()->wide =
      ScreenAnchor::Place{0.5f, 0.5f, {kColumnX, -70, 0}, {620, 80, 0}};
  shop.noticeText = &UiText(notice, "", kGold);
  notice.AddComponent<AudioSource>();
  shop.coinClip = Clip("coin", 0.5f);
  shop.refusedClip = Clip("fail", 0.4f);

  SceneObject& close = UiObject("ShopClose", &panel, 0.5f, 0.5f, {0, -520, 0}, {360, 120, 0});
  UiWide(close, {kColumnX, -220, 0});
  UiImage(close, "panel", kButton);
  UiButton(close, shop, "ShopCloseClick");
  SceneObject& closeText = UiObject("ShopCloseText", &close, 0.5f, 0.5f, {0, -520, 0}, {340, 100, 0}, 56);
  UiWide(closeText, {kColumnX, -220, 0});
  UiLocalText(closeText, "close", Rgba::White());
  panel.SetActive(false);
}

// A row for each upgrade: its title, effect and level, and its buy button with the price.
void SceneAssembler::BuildShopOffers(SceneObject& panel, UpgradeShop& shop) {
  for (size_t i = 0; i < content_.upgrades.size(); ++i) {
    const UpgradeDef& u = content_.upgrades[i];
    const float y = 250 - kRowStep * static_cast<float>(i);
    const std::string name = "Upgrade" + std::to_string(i);
    UiImage(InOffers(UiObject(name, &panel, 0.5f, 0.5f, {0, y, 0}, {820, 170, 0})), "panel", kRow);
    UpgradeShop::Offer offer;
    // The shop writes the texts as it shows, in the player's language.
    offer.titleText =
        &UiText(InOffers(UiObject(name + "Title", &panel, 0.5f, 0.5f, {-150, y + 38, 0}, {480, 60, 0}, 46)),
                "", Rgba::White());
    offer.titleText->align = TextAlign::Left;
    offer.effectText =
        &UiText(InOffers(UiObject(name + "Effect", &panel, 0.5f, 0.5f, {-150, y - 12, 0}, {480, 36, 0}, 28)),
                "", kMuted);
    offer.effectText->align = TextAlign::Left;
    offer.id = u.id;
    offer.title = u.title;
    offer.effect = u.effect;
    offer.amount = u.amount;
    offer.maxLevel = u.maxLevel;
    offer.levelText =
        &UiText(InOffers(UiObject(name + "Level", &panel, 0.5f, 0.5f, {-150, y - 56, 0}, {480, 36, 0}, 30)),
                "", kGold);
    offer.levelText->align = TextAlign::Left;
    SceneObject& buy = InOffers(UiObject(name + "Buy", &panel, 0.5f, 0.5f, {260, y, 0}, {250, 120, 0}));
    UiImage(buy, "panel", kButton);
    offer.button = &UiButton(buy, shop, "BuyClick", static_cast<int>(i));
    UiImage(InOffers(UiObject(name + "BuyCoin", &buy, 0.5f, 0.5f, {190, y, 0}, {50, 50, 0})), "coin", kGold);
    offer.priceText =
        &UiText(InOffers(UiObject(name + "Price", &buy, 0.5f, 0.5f, {280, y, 0}, {150, 70, 0}, 48)), "",
                Rgba::White());
    shop.offers.push_back(offer);
  }
}

}  // namespace sw
