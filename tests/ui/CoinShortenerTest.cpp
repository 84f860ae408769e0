#include <gtest/gtest.h>

#include "support/UiTestScene.h"

namespace sw::test {
namespace {

struct ShortCase {
  int amount;
  const char* text;
};

std::unique_ptr<Engine> UiOnly(const std::string& language) {
  EngineConfig config;
  config.systemLanguage = language;
  return MakeEngine([](Scene& s) { AddUiManager(s); }, nlohmann::json::object(), {}, config);
}

TEST(CoinShortener, AmountsTruncateToOneDecimalPerThousandsStep) {
  const ShortCase cases[] = {
      {0, "0"},         {999, "999"},      {1000, "1k"},          {1050, "1k"},      {1099, "1k"},
      {1100, "1.1k"},   {1999, "1.9k"},    {12345, "12.3k"},      {100000, "100k"},  {999999, "999.9k"},
      {1000000, "1M"},  {1234567, "1.2M"}, {123456789, "123.4M"}, {999999999, "1B"}, {2147483647, "2.1B"},
      {-1500, "-1500"},
  };
  auto engine = UiOnly("en-GB");
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(UIManager2::Instance->GetCoinShortener(c.amount), c.text);
  }
}

// German and Spanish write a decimal comma.
TEST(CoinShortener, UsesTheLanguageDecimalSeparator) {
  const ShortCase cases[] = {{1500, "1,5k"}, {1000, "1k"}, {123456789, "123,4M"}, {999, "999"}};
  for (const char* language : {"de-DE", "es"}) {
    auto engine = UiOnly(language);
    for (const ShortCase& c : cases) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(c.amount));
      EXPECT_EQ(UIManager2::Instance->GetCoinShortener(c.amount), c.text);
    }
  }
}

}  // namespace
}  // namespace sw::test
