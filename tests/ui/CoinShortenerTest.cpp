/*
 * Checks the short form of coin amounts under an English, a German and a Spanish system language,
 * running the same table of amounts through each.
 */
#include <gtest/gtest.h>

#include "support/UiTestScene.h"

namespace sw::test {
namespace {

// Each amount as a language with a decimal point writes it and as one with
// a decimal comma does.
struct ShortCase {
  int amount;
  const char* point;
  const char* comma;
};

// The language goes into the config before the engine is built. No level manager is added and no
// frame is stepped, as the test only calls a method of the manager.
std::unique_ptr<Engine> UiOnly(const std::string& language) {
  EngineConfig config;
  config.systemLanguage = language;
  return MakeEngine([](Scene& s) { AddUiManager(s); }, nlohmann::json::object(), {}, config);
}

TEST(CoinShortener, AmountsTruncateToOneDecimalPerThousandsStepWithTheLanguagesSeparator) {
  // The decimal is cut, not rounded, so 1999 gives 1.9k, and a decimal of zero is left out, so
  // 1050 gives 1k. Negative amounts keep all their digits.
  const ShortCase cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1k", "1k"},
      {1050, "1k", "1k"},
      {1099, "1k", "1k"},
      {1100, "1.1k", "1,1k"},
      {1500, "1.5k", "1,5k"},
      {1999, "1.9k", "1,9k"},
      {12345, "12.3k", "12,3k"},
      {100000, "100k", "100k"},
      {999999, "999.9k", "999,9k"},
      {1000000, "1M", "1M"},
      {1234567, "1.2M", "1,2M"},
      {123456789, "123.4M", "123,4M"},
      {999999999, "1B", "1B"},
      {2147483647, "2.1B", "2,1B"},
      {-1500, "-1500", "-1500"},
  };
  // German and Spanish write a decimal comma.
  const struct {
    const char* language;
    bool comma;
  } languages[] = {{"en-GB", false}, {"de-DE", true}, {"es", true}};
  for (const auto& language : languages) {
    auto engine = UiOnly(language.language);
    for (const ShortCase& c : cases) {
      SCOPED_TRACE(std::string(language.language) + " " + std::to_string(c.amount));
      EXPECT_EQ(UIManager2::Instance->GetCoinShortener(c.amount), language.comma ? c.comma : c.point);
    }
  }
}

}  // namespace
}  // namespace sw::test
