#include "rules/Tutorial.h"

#include <string>
#include <vector>

#include "rules/KeyShape.h"

namespace sw::tutorial {
namespace {

// ONI and ON: the name as the keyboard cuts it.
const std::vector<std::string>& Walk() {
  static const std::vector<std::string> walk = CutKeyWords(kName, kKeyWordCount);
  return walk;
}

}  // namespace

std::string_view NextKey(std::string_view typed) {
  std::string done;
  for (const std::string& key : Walk()) {
    if (typed == done) return key;
    done += key;
  }
  return {};
}

}  // namespace sw::tutorial
