/*
 * Searches the game's .cpp files as text for names given to Invoke, CancelInvoke and IsInvoking,
 * and asks a real component of the owning class whether it has an operation of that name. The
 * file's name picks the owner from a table of factories, which add the component to an inactive
 * object. A scheduling file whose owner is not in the table ends the test, so a new scheduling
 * component has to be added there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "keyboard/KeyboardScript.h"
#include "keyboard/LetterTyping.h"
#include "level/CoinWallet.h"
#include "level/LevelManagerScript.h"
#include "play/GameScript.h"
#include "presentation/OpeningFlightScript.h"
#include "print/ScreenScript.h"
#include "ui/CoinAnimScript.h"
#include "ui/UIManager2.h"
#include "ui/UpgradeManager.h"
#include "ui/UpgradeShop.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Every name a component schedules or cancels in the game's sources is one
// of its operations, so no delayed call is refused while a player plays.
TEST(ScheduledOperations, EveryNameInTheSourcesIsAnOperationOfItsComponent) {
  using Make = std::function<SceneComponent&(SceneObject&)>;
  // The key is matched against the start of the file name. No key may be the beginning of another,
  // or the wrong component could be asked.
  const std::map<std::string, Make> components = {
      {"CoinAnimScript", [](SceneObject& o) -> SceneComponent& { return o.AddComponent<CoinAnimScript>(); }},
      {"CoinWallet", [](SceneObject& o) -> SceneComponent& { return o.AddComponent<CoinWallet>(); }},
      {"GameScript", [](SceneObject& o) -> SceneComponent& { return o.AddComponent<GameScript>(); }},
      {"KeyboardScript", [](SceneObject& o) -> SceneComponent& { return o.AddComponent<KeyboardScript>(); }},
      {"LetterTyping", [](SceneObject& o) -> SceneComponent& { return o.AddComponent<LetterTyping>(); }},
      {"LevelManagerScript",
       [](SceneObject& o) -> SceneComponent& { return o.AddComponent<LevelManagerScript>(); }},
      {"ScreenScript", [](SceneObject& o) -> SceneComponent& { return o.AddComponent<ScreenScript>(); }},
      {"UIManager2", [](SceneObject& o) -> SceneComponent& { return o.AddComponent<UIManager2>(); }},
      {"UpgradeManager", [](SceneObject& o) -> SceneComponent& { return o.AddComponent<UpgradeManager>(); }},
      {"UpgradeShop", [](SceneObject& o) -> SceneComponent& { return o.AddComponent<UpgradeShop>(); }},
      {"OpeningFlightScript",
       [](SceneObject& o) -> SceneComponent& { return o.AddComponent<OpeningFlightScript>(); }},
  };
  Engine engine(Services{}, nullptr);
  // An inactive object: the components get no lifecycle calls.
  SceneObject& holder = engine.scene().CreateObject("holder");
  // Must come before the first factory call, since components are added while the files are read.
  holder.SetActive(false);

  // Only a quoted name directly after the bracket is found; one passed in a variable or constant
  // is not checked. The `re` delimiter is needed because the pattern itself contains a bracket
  // followed by a quote, which would end a plain raw string.
  const std::regex scheduled(R"re((?:CancelInvoke|Invoke|IsInvoking)\("(\w+)")re");
  int names = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(SW_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // The matches point into this string, so it needs a name that outlives the loop. Iterating
    // over a temporary would leave them dangling.
    const std::string source = text.str();
    for (std::sregex_iterator m(source.begin(), source.end(), scheduled), end; m != end; ++m) {
      const std::string file = entry.path().stem().string();
      // A component's sources are its own file or files named after it (GameScriptHint.cpp).
      auto owner = std::find_if(components.begin(), components.end(),
                                [&](const auto& c) { return file.rfind(c.first, 0) == 0; });
      ASSERT_NE(owner, components.end())
          << entry.path() << " schedules " << (*m)[1] << ": add its component to this test";
      // Each match adds another component to the holder, so the same type may be there several
      // times. The question is put to the one just added.
      SceneComponent& component = owner->second(holder);
      EXPECT_TRUE(component.HasOperation((*m)[1].str())) << owner->first << " has no operation " << (*m)[1];
      ++names;
    }
  }
  // A wrong source folder or a pattern that matches nothing would otherwise pass with no name
  // checked.
  EXPECT_GE(names, 12);  // the calls the game schedules today
}

}  // namespace
}  // namespace sw
