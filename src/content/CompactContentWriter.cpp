/*
 * Packs a whole GameContent into one byte string of untagged fields, so a reader must take them in
 * exactly this order. The settings, key colours, environments and upgrades go straight into one
 * writer. Each level is then packed into a record of its own, and doing so fills a product table
 * shared by the levels. The records are held back until that table is written, because their items
 * are only indices into it.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "content/CompactContent.h"
#include "content/CompactContentFormat.h"

namespace sw {

namespace {

class Writer {
 public:
  // Seven bits a byte, lowest first, the high bit saying that more follow: 300 becomes AC 02, and
  // 0 still takes one byte.
  void Unsigned(uint64_t v) {
    while (v >= 0x80) {
      out_ += static_cast<char>((v & 0x7f) | 0x80);
      v >>= 7;
    }
    out_ += static_cast<char>(v);
  }
  void Int(int v) {
    const auto u = static_cast<uint32_t>(v);
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. The shift is done unsigned, so the smallest int does not overflow.
    Unsigned((u << 1) ^ (v < 0 ? 0xffffffffu : 0u));
  }
  void Bool(bool v) { out_ += v ? '\1' : '\0'; }
  // The four bytes go out in the machine's own order, bit for bit.
  void Float(float v) {
    char bytes[4];
    std::memcpy(bytes, &v, 4);
    out_.append(bytes, 4);
  }
  // The length in bytes comes first, so the text may hold any byte; whole level records are stored
  // this way too.
  void Text(const std::string& s) {
    Unsigned(s.size());
    out_ += s;
  }
  // A colour of the file's #RRGGBB(AA) form is its four bytes, another its
  // four floats.
  void Color(const Rgba& c) {
    const float channels[4] = {c.r, c.g, c.b, c.a};
    bool bytes = true;
    // The short form is taken only if every channel comes back exactly equal; one that does not,
    // or a NaN, sends all four out as floats.
    for (float v : channels)
      bytes = bytes && v >= 0 && v <= 1 && compact::ByteChannel(compact::ChannelByte(v)) == v;
    out_ += bytes ? '\1' : '\0';
    for (float v : channels) {
      if (bytes)
        out_ += static_cast<char>(compact::ChannelByte(v));
      else
        Float(v);
    }
  }
  void Place(const PlaceDef& p) {
    Unsigned(static_cast<uint64_t>(p.kind));
    Int(p.index);
  }
  template <typename T, typename F>
  void List(const std::vector<T>& items, F each) {
    Unsigned(items.size());
    for (const T& item : items) each(item);
  }
  void Raw(const std::string& bytes) { out_ += bytes; }
  std::string& text() { return out_; }

 private:
  std::string out_;
};

// Products as they stand on the shelves, each named and coloured once in
// the file's table; a level's items give their place in it.
class ProductTable {
 public:
  // Name and look must both match, so one product shown in two looks gets two entries. Entries are
  // only appended, which keeps indices already written valid.
  size_t IndexOf(const ItemDef& item) {
    for (size_t i = 0; i < products_.size(); ++i)
      if (products_[i].name == item.name && products_[i].look == item.look) return i;
    // The order is left 0 here because it belongs to the item on its shelf, and LevelRecord writes
    // it there.
    products_.push_back({item.name, 0, item.look});
    return products_.size() - 1;
  }
  const std::vector<ItemDef>& products() const { return products_; }

 private:
  std::vector<ItemDef> products_;
};

std::string LevelRecord(const LevelDef& level, ProductTable& products) {
  Writer w;
  w.Text(level.environment);
  w.Int(level.totalMoveCount);
  w.Bool(level.isTutorial);
  w.Bool(level.Sticker_Mode);
  w.Int(level.keyWordCount);
  w.Int(level.keyShape);
  w.Int(level.slotRows);
  w.List(level.shelves, [&](const ShelfDef& shelf) {
    w.List(shelf.items, [&](const ItemDef& item) {
      w.Unsigned(products.IndexOf(item));
      w.Int(item.order);
    });
  });
  w.List(level.keyTextList, [&](const KeyListDef& keys) {
    w.List(keys.keyString, [&](const std::string& s) { w.Text(s); });
    w.List(keys.keyType, [&](int v) { w.Int(v); });
    // This list carries its own count, as it may be shorter than the key texts.
    w.List(keys.materialIndex, [&](int v) { w.Int(v); });
  });
  w.List(level.comboColors, [&](const Rgba& c) { w.Color(c); });
  w.Bool(level.cameraFocus.has_value());
  if (level.cameraFocus) {
    w.List(level.cameraFocus->shelves, [&](int v) { w.Int(v); });
    w.Float(level.cameraFocus->delay);
  }
  w.List(level.tutorialHands, [&](const HandStepDef& step) {
    w.Int(step.gesture);
    w.Place(step.at);
    w.Place(step.to);
    w.Float(step.delay);
    w.Float(step.holdTime);
    w.Float(step.speed);
  });
  w.Bool(level.swipe.has_value());
  if (level.swipe) {
    w.Float(level.swipe->speed);
    w.Float(level.swipe->limit);
    w.Float(level.swipe->multiply);
    w.Bool(level.swipe->twoD);
  }
  w.List(level.triggers, [&](const TriggerDef& t) {
    w.Int(t.type);
    w.Int(t.shelf);
    w.Int(t.enterData);
    w.Int(t.exitData);
    w.Text(t.text);
    w.Bool(t.hideOnEnter);
  });
  w.Text(level.tip);
  return std::move(w.text());
}

}  // namespace

std::string WriteCompactContent(const GameContent& content) {
  Writer w;
  w.Raw(std::string(compact::kMagic, compact::kMagicSize));
  w.Int(content.loopStartingLevel);
  w.List(content.keyColors, [&](const Rgba& c) { w.Color(c); });
  w.List(content.environments, [&](const EnvironmentDef& e) {
    w.Text(e.name);
    w.Color(e.wall);
    w.Color(e.floor);
    w.Color(e.shelf);
  });
  w.List(content.upgrades, [&](const UpgradeDef& u) {
    w.Text(u.id);
    w.Text(u.title);
    w.Unsigned(static_cast<uint64_t>(u.effect));
    w.Int(u.amount);
    w.Int(u.price);
    w.Bool(u.fixedPrice);
    w.Int(u.maxLevel);
  });
  const size_t count = content.LevelCount();
  ProductTable products;
  std::vector<std::string> records;
  for (size_t i = 0; i < count; ++i) {
    // Only a loaded file's levels are written: every one must read.
    const LevelDef* level = content.Level(i);
    // A level that gives null still gets an empty record, so records[i] stays level i.
    records.push_back(level ? LevelRecord(*level, products) : std::string());
  }
  // The table by columns: names with names, shapes (an index into the
  // shapes' own list) with shapes, colours with colours, which compresses
  // a fifth smaller than product by product.
  const std::vector<ItemDef>& table = products.products();
  w.List(table, [&](const ItemDef& product) { w.Text(product.name); });
  std::vector<std::string> shapes;
  for (const ItemDef& product : table)
    if (std::find(shapes.begin(), shapes.end(), product.look.shape) == shapes.end())
      shapes.push_back(product.look.shape);
  w.List(shapes, [&](const std::string& shape) { w.Text(shape); });
  // Only the names carry a count; this column and those after it rely on it. Shapes fruit, box,
  // fruit are listed as fruit, box and written here as 0, 1, 0.
  for (const ItemDef& product : table)
    w.Unsigned(
        static_cast<uint64_t>(std::find(shapes.begin(), shapes.end(), product.look.shape) - shapes.begin()));
  for (const ItemDef& product : table) w.Color(product.look.color);
  for (const ItemDef& product : table) {
    w.Bool(product.look.accent.has_value());
    if (product.look.accent) w.Color(*product.look.accent);
  }
  w.Unsigned(count);
  for (size_t i = 0; i < count; ++i) {
    w.Text(content.LevelEnvironment(i));
    // The length prefix lets a reader step over a level without decoding it.
    w.Text(records[i]);
  }
  return std::move(w.text());
}

}  // namespace sw
