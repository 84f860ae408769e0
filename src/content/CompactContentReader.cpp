/*
 * Reads the compact level file in two stages. The first runs through the whole file once, taking
 * the magic, the tables of colours, environments, upgrades and products, and for each level its
 * environment and a view of its undecoded record. The second decodes one record when its level is
 * first asked for, and keeps the level or its error. Both go through the same cursor, which holds
 * the first fault, so callers read on and check once at the end. No field is tagged, so the order
 * of the reads is the format and must match the writer's.
 */
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "content/CompactContent.h"
#include "content/CompactContentFormat.h"

namespace sw {

namespace {

// Reads what the writer wrote; the first fault stops it and is kept with
// its offset. Counts are checked against the bytes left, so no input makes
// it allocate more than the file's size.
class Reader {
 public:
  // `base` is where these bytes begin in the file, so a fault inside a level's record is still
  // reported by its offset in the whole file.
  explicit Reader(std::string_view bytes, size_t base = 0) : bytes_(bytes), base_(base) {}

  bool ok() const { return fault_.empty(); }
  const std::string& fault() const { return fault_; }
  size_t offset() const { return faultAt_; }
  bool atEnd() const { return at_ == bytes_.size(); }

  // Later faults are dropped, as they mostly follow from the first. `what` must not be empty,
  // because an empty fault means all is well.
  void Fail(const char* what) {
    if (!ok()) return;
    fault_ = what;
    faultAt_ = base_ + at_;
  }
  // Seven bits a byte, lowest first, the high bit set while more follow: the bytes AC 02 give 0x2c
  // + (2 << 7) = 300. Ten bytes is the longest run read.
  uint64_t Unsigned() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= bytes_.size()) {
        Fail("the file ends inside a number");
        return 0;
      }
      const auto byte = static_cast<unsigned char>(bytes_[at_++]);
      v |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return v;
    }
    Fail("a number runs past 64 bits");
    return 0;
  }
  int Int() {
    const uint64_t u = Unsigned();
    if (u > 0xffffffffu) Fail("a number lies outside 32 bits");
    const auto z = static_cast<uint32_t>(u);
    // Undoes the zigzag that keeps small negative numbers short: 0, 1, 2, 3 become 0, -1, 1, -2.
    // For 3, z >> 1 is 1, and 1 xor 0xffffffff is -2.
    return static_cast<int>((z >> 1) ^ (0u - (z & 1)));
  }
  bool Bool() {
    const char c = Byte();
    if (c != 0 && c != 1) Fail("a yes-or-no byte holds another value");
    return c == 1;
  }
  float Float() {
    float v = 0;
    if (Need(4)) {
      // Copied rather than cast, since the bytes may stand at any alignment; they are taken in the
      // machine's own byte order.
      std::memcpy(&v, bytes_.data() + at_, 4);
      at_ += 4;
    }
    return v;
  }
  std::string Text() {
    const uint64_t size = Unsigned();
    if (!Need(size)) return {};
    // Need holds it within the bytes, so within size_t.
    std::string s(bytes_.substr(at_, static_cast<size_t>(size)));
    at_ += static_cast<size_t>(size);
    return s;
  }
  // Unlike Text, this copies nothing: the view lives only as long as the bytes the reader was
  // given.
  std::string_view View(uint64_t size) {
    if (!Need(size)) return {};
    const std::string_view v = bytes_.substr(at_, static_cast<size_t>(size));
    at_ += static_cast<size_t>(size);
    return v;
  }
  size_t at() const { return at_; }
  // A leading flag tells four bytes from four floats; as a byte, 51 gives 51 / 255 = 0.2.
  Rgba Color() {
    float channels[4] = {};
    const bool bytes = Bool();
    for (float& v : channels) v = bytes ? compact::ByteChannel(static_cast<unsigned char>(Byte())) : Float();
    return {channels[0], channels[1], channels[2], channels[3]};
  }
  PlaceDef Place() {
    PlaceDef p;
    const uint64_t kind = Unsigned();
    // Hint is the highest kind accepted, so a kind added after it in the enum needs this bound
    // moved.
    if (kind > static_cast<uint64_t>(PlaceDef::Kind::Hint)) Fail("a place's kind is unknown");
    p.kind = static_cast<PlaceDef::Kind>(kind);
    p.index = Int();
    return p;
  }
  // A list of at least a byte an entry, read by `each`.
  template <typename T, typename F>
  std::vector<T> List(F each) {
    const uint64_t count = Unsigned();
    std::vector<T> out;
    if (!Need(count)) return out;
    out.reserve(static_cast<size_t>(count));
    // Stops after the entry that meets a fault, but that entry is still added, so the list means
    // something only while ok() holds.
    for (uint64_t i = 0; i < count && ok(); ++i) out.push_back(each());
    return out;
  }

 private:
  char Byte() {
    if (!Need(1)) return 0;
    return bytes_[at_++];
  }
  bool Need(uint64_t size) {
    // Compares with what is left instead of adding to at_, which a huge size could overflow. After
    // a fault it refuses even a size that fits.
    if (ok() && size <= bytes_.size() - at_) return true;
    Fail("the file ends early");
    return false;
  }

  std::string_view bytes_;
  size_t base_;
  size_t at_ = 0;
  std::string fault_;
  size_t faultAt_ = 0;
};

// Gives a whole level or nothing. A field added or moved here must change in the writer too, and
// with it the digit in the magic.
std::optional<LevelDef> ReadLevel(Reader& r, const std::vector<ItemDef>& products) {
  LevelDef level;
  level.environment = r.Text();
  level.totalMoveCount = r.Int();
  level.isTutorial = r.Bool();
  level.Sticker_Mode = r.Bool();
  level.keyWordCount = r.Int();
  level.keyShape = r.Int();
  level.slotRows = r.Int();
  level.shelves = r.List<ShelfDef>([&] {
    ShelfDef shelf;
    shelf.items = r.List<ItemDef>([&] {
      const uint64_t index = r.Unsigned();
      if (index >= products.size()) {
        r.Fail("an item names no product of the file's table");
        return ItemDef{};
      }
      // Name and look come from the shared table; only the order belongs to this one item.
      ItemDef item = products[static_cast<size_t>(index)];
      item.order = r.Int();
      return item;
    });
    return shelf;
  });
  if (level.shelves.size() > static_cast<size_t>(kMaxShelves)) r.Fail("a level has more shelves than fit");
  level.keyTextList = r.List<KeyListDef>([&] {
    KeyListDef keys;
    keys.keyString = r.List<std::string>([&] { return r.Text(); });
    keys.keyType = r.List<int>([&] { return r.Int(); });
    keys.materialIndex = r.List<int>([&] { return r.Int(); });
    return keys;
  });
  level.comboColors = r.List<Rgba>([&] { return r.Color(); });
  if (r.Bool()) {
    CameraFocusDef focus;
    focus.shelves = r.List<int>([&] { return r.Int(); });
    focus.delay = r.Float();
    level.cameraFocus = focus;
  }
  level.tutorialHands = r.List<HandStepDef>([&] {
    HandStepDef step;
    step.gesture = r.Int();
    step.at = r.Place();
    step.to = r.Place();
    step.delay = r.Float();
    step.holdTime = r.Float();
    step.speed = r.Float();
    return step;
  });
  if (r.Bool()) {
    SwipeDef swipe;
    swipe.speed = r.Float();
    swipe.limit = r.Float();
    swipe.multiply = r.Float();
    swipe.twoD = r.Bool();
    level.swipe = swipe;
  }
  level.triggers = r.List<TriggerDef>([&] {
    TriggerDef t;
    t.type = r.Int();
    t.shelf = r.Int();
    t.enterData = r.Int();
    t.exitData = r.Int();
    t.text = r.Text();
    t.hideOnEnter = r.Bool();
    return t;
  });
  level.tip = r.Text();
  // Leftover bytes mean the record and these reads disagree about the fields, even if each value
  // looked plausible.
  if (r.ok() && !r.atEnd()) r.Fail("a level's record holds more than a level");
  if (!r.ok()) return std::nullopt;
  return level;
}

// The levels' records, each decoded the first time it is asked for.
class CompactLevels : public LevelSource {
 public:
  struct Record {
    // Kept outside the record's bytes so that Environment answers without decoding the level.
    std::string environment;
    std::string_view bytes;
    size_t offset = 0;  // in the file, for the errors
  };

  CompactLevels(std::shared_ptr<const std::string> file, std::string sourceName,
                std::vector<ItemDef> products, std::vector<Record> records)
      : file_(std::move(file)),
        sourceName_(std::move(sourceName)),
        products_(std::move(products)),
        records_(std::move(records)),
        levels_(records_.size()),
        problems_(records_.size()) {}

  size_t Count() const override { return records_.size(); }
  const std::string& Environment(size_t index) const override { return records_[index].environment; }
  // A failed decode is remembered like a good one, so no record is read twice. The vectors keep
  // their size, so the pointers handed out last as long as this object. An index past the end
  // leaves `problems` untouched.
  const LevelDef* Get(size_t index, const std::vector<ContentError>** problems) const override {
    if (index >= records_.size()) return nullptr;
    if (!levels_[index] && problems_[index].empty()) {
      Reader r(records_[index].bytes, records_[index].offset);
      levels_[index] = ReadLevel(r, products_);
      if (!levels_[index]) {
        ContentError e;
        e.file = sourceName_;
        e.path = "levels[" + std::to_string(index) + "]";
        e.message = "at byte " + std::to_string(r.offset()) + ": " + r.fault();
        problems_[index].push_back(std::move(e));
      }
    }
    if (problems) *problems = &problems_[index];
    return levels_[index] ? &*levels_[index] : nullptr;
  }

 private:
  std::shared_ptr<const std::string> file_;  // what the records point into
  std::string sourceName_;
  std::vector<ItemDef> products_;
  std::vector<Record> records_;
  // No level and no problems at an index means it was not asked for yet.
  mutable std::vector<std::optional<LevelDef>> levels_;
  mutable std::vector<std::vector<ContentError>> problems_;
};

}  // namespace

bool ReadCompactContent(std::string_view bytes, const std::string& sourceName, GameContent& out,
                        std::string& error) {
  // The records keep views into the file after this call returns, so they need a copy of their
  // own, shared with the level source.
  auto file = std::make_shared<const std::string>(bytes);
  Reader r(*file);
  const std::string_view magic = r.View(compact::kMagicSize);
  if (!r.ok() || magic != std::string_view(compact::kMagic, compact::kMagicSize)) {
    error = sourceName + ": not a compact level file of this build (it starts otherwise)";
    return false;
  }
  // Filled aside and moved into `out` only after the last check, which leaves `out` as it was on
  // failure.
  GameContent content;
  content.source = sourceName;
  content.loopStartingLevel = r.Int();
  content.keyColors = r.List<Rgba>([&] { return r.Color(); });
  content.environments = r.List<EnvironmentDef>([&] {
    EnvironmentDef e;
    e.name = r.Text();
    e.wall = r.Color();
    e.floor = r.Color();
    e.shelf = r.Color();
    return e;
  });
  content.upgrades = r.List<UpgradeDef>([&] {
    UpgradeDef u;
    u.id = r.Text();
    u.title = r.Text();
    const uint64_t effect = r.Unsigned();
    if (effect > static_cast<uint64_t>(UpgradeDef::Effect::FreeHint))
      r.Fail("an upgrade's effect is unknown");
    u.effect = static_cast<UpgradeDef::Effect>(effect);
    u.amount = r.Int();
    u.price = r.Int();
    u.fixedPrice = r.Bool();
    u.maxLevel = r.Int();
    return u;
  });
  // The product table by columns (CompactContentWriter.cpp).
  auto products = r.List<ItemDef>([&] {
    ItemDef product;
    product.name = r.Text();
    return product;
  });
  const auto shapes = r.List<std::string>([&] { return r.Text(); });
  // This loop and the two after it run on after a fault; the reads then add no new fault, and the
  // check at the end refuses the file.
  for (ItemDef& product : products) {
    const uint64_t shape = r.Unsigned();
    if (shape < shapes.size())
      product.look.shape = shapes[static_cast<size_t>(shape)];
    else
      r.Fail("a product names no shape of the file's list");
  }
  for (ItemDef& product : products) product.look.color = r.Color();
  for (ItemDef& product : products)
    if (r.Bool()) product.look.accent = r.Color();
  auto records = r.List<CompactLevels::Record>([&] {
    CompactLevels::Record record;
    record.environment = r.Text();
    const uint64_t size = r.Unsigned();
    // Taken after the size is read and before View moves past the record, so it marks the record's
    // first byte.
    record.offset = r.at();
    record.bytes = r.View(size);
    return record;
  });
  // Only the framing of the levels is checked by now; a fault inside a record shows when Get
  // decodes it.
  if (r.ok() && !r.atEnd()) r.Fail("bytes follow the last level");
  if (r.ok() && records.empty()) r.Fail("the file holds no level");
  if (!r.ok()) {
    error = sourceName + ": at byte " + std::to_string(r.offset()) + ": " + r.fault();
    return false;
  }
  content.ReadLevelsFrom(
      std::make_shared<CompactLevels>(std::move(file), sourceName, std::move(products), std::move(records)));
  out = std::move(content);
  return true;
}

}  // namespace sw
