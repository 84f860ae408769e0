#include <gtest/gtest.h>

#include "support/UiTestScene.h"

namespace sw::test {
namespace {

struct ShortCase {
  int amount;
  const char* text;
};

std::unique_ptr<Engine> UiOnly(char decimalSeparator) {
  EngineConfig config;
  config.locale.decimalSeparator = decimalSeparator;
  return MakeEngine([](Scene& s) { AddUiManager(s); }, nlohmann::json::object(), {}, config);
}

TEST(CoinShortener, AmountsTruncateToOneDecimalPerThousandsStep) {
  const ShortCase cases[] = {
      {0, "0"},         {999, "999"},      {1000, "1k"},          {1050, "1k"},      {1099, "1k"},
      {1100, "1.1k"},   {1999, "1.9k"},    {12345, "12.3k"},      {100000, "100k"},  {999999, "999.9k"},
      {1000000, "1M"},  {1234567, "1.2M"}, {123456789, "123.4M"}, {999999999, "1B"}, {2147483647, "2.1B"},
      {-1500, "-1500"},
  };
  auto engine = UiOnly('.');
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(UIManager2::Instance->GetCoinShortener(c.amount), c.text);
  }
}

TEST(CoinShortener, UsesTheLocaleDecimalSeparator) {
  const ShortCase cases[] = {{1500, "1,5k"}, {1000, "1k"}, {123456789, "123,4M"}, {999, "999"}};
  auto engine = UiOnly(',');
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(UIManager2::Instance->GetCoinShortener(c.amount), c.text);
  }
}

}  // namespace
}  // namespace sw::test
