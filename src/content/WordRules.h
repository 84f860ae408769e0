#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/GameContent.h"

namespace sw {

// What the shipped levels' names keep to (content/words.json, described in
// content/README.md, "Words and shops"): one spelling convention, words a
// casual player knows, each product in a shop where a shopper would look for
// it, the shops spread through the game and no product in the catalogue that
// no level uses.
struct WordRules {
  std::set<std::string> familiar;                      // names outside the word list a casual player knows
  std::set<std::string> late;                          // names a player meets only later, and few of them
  int lateFrom = 31;                                   // the first level that may show a late name
  int latePerLevel = 2;                                // the most late names one level may show
  int longestRun = 3;                                  // the most levels in a row one shop may have
  std::map<std::string, std::set<std::string>> shops;  // shop: what it sells

  // Reads content/words.json's form; false with `error` naming the file and the fault.
  static bool Load(const std::filesystem::path& file, WordRules& rules, std::string& error);
};

// A word list, one word a line (a Debian /usr/share/dict file), lower case.
bool LoadWordList(const std::filesystem::path& file, std::set<std::string>& words, std::string& error);

// Every breach of `rules` by `levels` and the catalogue's product names, one
// line each, naming the level and the product. `spelling` is the word list of
// the convention kept to, `other` one of the convention not kept to (a name
// found only there is named as its spelling).
std::vector<std::string> CheckWords(const WordRules& rules, const std::vector<const LevelDef*>& levels,
                                    const std::set<std::string>& catalogue,
                                    const std::set<std::string>& spelling,
                                    const std::set<std::string>& other);

}  // namespace sw
