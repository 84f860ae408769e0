/*
 * Reads the naming rules and the word lists from disk and holds the levels' item names against
 * them. Load and LoadWordList add to containers the caller owns and stop at the first fault;
 * CheckWords takes the filled rules and sets, opens no file and gathers its findings in one list.
 * Word lists are lowercased as they are read and looked up through Spelt, whereas names in the
 * rules, the catalogue and the levels must match letter for letter.
 */
#include "content/WordRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

namespace sw {
namespace {

std::string Lower(std::string s) {
  // tolower is defined only for unsigned char values and EOF, so a negative char has to be cast
  // first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A name is spelt by a list when the list has it whole or has each of its
// words (BAY LEAVES).
bool Spelt(const std::string& name, const std::set<std::string>& words) {
  const std::string lower = Lower(name);
  if (words.count(lower)) return true;
  // For "bay leaves" the pieces are 0-3 and 4-10, then `at` is 11 and the loop ends. A doubled or
  // trailing space yields an empty piece, which LoadWordList never stores, so such a name is not
  // spelt.
  size_t at = 0;
  while (at <= lower.size()) {
    const size_t space = std::min(lower.find(' ', at), lower.size());
    if (!words.count(lower.substr(at, space - at))) return false;
    at = space + 1;
  }
  return true;
}

// A missing field is no fault and leaves `out` as it was. Names are added as they are read, so
// those before a bad entry stay in `out` when this returns false.
bool Names(const nlohmann::json& j, const char* field, std::set<std::string>& out, std::string& error) {
  if (!j.contains(field)) return true;
  if (!j[field].is_array()) {
    error = std::string(field) + ": expected a list of names";
    return false;
  }
  for (const auto& n : j[field]) {
    if (!n.is_string()) {
      error = std::string(field) + ": expected a list of names, got " + n.dump();
      return false;
    }
    out.insert(n.get<std::string>());
  }
  return true;
}

}  // namespace

bool WordRules::Load(const std::filesystem::path& file, WordRules& rules, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  // The arguments after the stream are no callback, no exceptions and comments ignored; a syntax
  // error therefore comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
  if (j.is_discarded() || !j.is_object()) {
    error = file.string() + ": not a JSON object";
    return false;
  }
  std::string fault;
  if (!Names(j, "familiar", rules.familiar, fault) || !Names(j, "late", rules.late, fault)) {
    error = file.string() + ": " + fault;
    return false;
  }
  if (!j.contains("shops") || !j["shops"].is_object()) {
    error = file.string() + ": shops: expected an object of shop names, each with the list of what it sells";
    return false;
  }
  for (const auto& [shop, products] : j["shops"].items()) {
    // Wrapped in an object so that Names can check a bare list. Indexing `shops` creates the entry
    // even for an empty list, so CheckWords knows the shop and reports its items as not sold
    // there.
    nlohmann::json one = {{"sells", products}};
    if (!Names(one, "sells", rules.shops[shop], fault)) {
      error = file.string() + ": shops." + shop + ": " + fault;
      return false;
    }
  }
  return true;
}

bool LoadWordList(const std::filesystem::path& file, std::set<std::string>& words, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": the word list cannot be read (tools/install-deps installs it)";
    return false;
  }
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) words.insert(Lower(line));
  return true;
}

std::vector<std::string> CheckWords(const WordRules& rules, const std::vector<const LevelDef*>& levels,
                                    const std::set<std::string>& catalogue,
                                    const std::set<std::string>& spelling,
                                    const std::set<std::string>& other) {
  std::vector<std::string> problems;
  // `used` gathers the names of all levels for the catalogue check at the end; `named` limits the
  // spelling check to the first level that shows a name.
  std::set<std::string> used, named;
  std::string runShop;
  int runStart = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelDef& level = *levels[i];
    const int number = static_cast<int>(i) + 1;
    const std::string where = "level " + std::to_string(number) + " (" + level.environment + ")";
    const auto shop = rules.shops.find(level.environment);
    if (shop == rules.shops.end()) problems.push_back(where + ": the shop has no list of what it sells");
    // Being sets, these count a name once a level, however many shelves repeat it.
    std::set<std::string> names, late;
    for (const ShelfDef& shelf : level.shelves)
      for (const ItemDef& item : shelf.items) names.insert(item.name);
    for (const std::string& name : names) {
      used.insert(name);
      if (shop != rules.shops.end() && !shop->second.count(name))
        problems.push_back(where + ": " + name + " is not sold in " + level.environment +
                           "; a shopper would not look for it there");
      if (rules.late.count(name)) {
        late.insert(name);
        if (number < rules.lateFrom)
          problems.push_back(where + ": " + name +
                             " is a name a casual player may not know; keep it for level " +
                             std::to_string(rules.lateFrom) + " on");
      }
      // The insert stands first so that the name is recorded whatever the other tests say.
      // Familiar and late names need no word list.
      if (named.insert(name).second && !rules.familiar.count(name) && !rules.late.count(name) &&
          !Spelt(name, spelling))
        problems.push_back(where + ": " + name +
                           (Spelt(name, other) ? " is spelt the other way; use the convention's spelling"
                                               : " is in no word list; use its standard form, or list it as "
                                                 "familiar or late if it is one"));
    }
    if (static_cast<int>(late.size()) > rules.latePerLevel)
      problems.push_back(where + ": " + std::to_string(late.size()) + " late names; at most " +
                         std::to_string(rules.latePerLevel) + " a level");
    // The tutorial's counter is where the game starts, not a shop visited.
    if (level.isTutorial) continue;
    if (level.environment != runShop) {
      runShop = level.environment;
      runStart = number;
    } else if (number - runStart + 1 == rules.longestRun + 1) {
      // Testing for equality reports a run once, at the first level too many: with longestRun 3
      // and a run from level 5, level 8 gives 4 and is reported, level 9 gives 5 and is not.
      problems.push_back("levels " + std::to_string(runStart) + "-" + std::to_string(number) + " are all " +
                         runShop + ": no shop runs for more than " + std::to_string(rules.longestRun) +
                         " levels in a row");
    }
  }
  // This has to wait until the loop over the levels is done, since only then is `used` complete.
  for (const std::string& name : catalogue)
    if (!used.count(name))
      problems.push_back(name + ": in the catalogue but in no level; use it or remove it");
  for (const auto& [shop, products] : rules.shops)
    for (const std::string& name : products)
      if (!catalogue.count(name))
        problems.push_back("shops." + shop + ": " + name + " is not in the product catalogue");
  return problems;
}

}  // namespace sw
