/*
 * Checks how remote values are divided among devices by variants. VariantOfDevice takes the list
 * of variants and a device name and gives an index into that list, or -1 when no variant applies.
 * JsonRemoteValues follows such a choice once AssignDevice has named the device: the variant's
 * values answer first and the top-level ones fill the gaps.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/RemoteValues.h"
#include "support/LibraryJson.h"

namespace sw {
namespace {

using nlohmann::json;
using sw::testing::FromLibrary;

// Shares are weights, not percentages: 1 and 3 give A a quarter of the devices and B three
// quarters. Only the top level has hint_price.
const json kTwoLists = json::parse(R"({"hint_price": 60, "move_counts_add": "0,0,0", "variants": [
  {"name": "A", "share": 1, "values": {"move_counts_add": "0,1,1"}},
  {"name": "B", "share": 3, "values": {"move_counts_add": "0,-1,-1"}}]})");

TEST(RemoteVariantsTest, DevicesFallIntoVariantsByTheirSharesAndStayThere) {
  std::map<int, int> counts;
  for (int i = 0; i < 4000; ++i) {
    const std::string device = "device" + std::to_string(i);
    const int v = VariantOfDevice(FromLibrary(kTwoLists["variants"]), device);
    EXPECT_EQ(v, VariantOfDevice(FromLibrary(kTwoLists["variants"]), device))
        << "the same device, the same variant";
    ++counts[v];
  }
  ASSERT_EQ(counts.size(), 2u);
  // B expects 3 / (1 + 3) = 0.75; the tolerance allows 2880 to 3120 of the 4000 devices.
  EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.03);
}

TEST(RemoteVariantsTest, OnlyVariantsThatCanBeUsedTakeDevices) {
  // The expected index counts the unusable entries too: in the last case C alone is usable and
  // keeps its place, 2.
  const struct {
    const char* variants;
    int expected;
  } cases[] = {
      {R"({"name": "A"})", -1},  // not a list
      {R"([])", -1},
      {R"([{"name": "A", "share": 0, "values": {}}])", -1},
      {R"([{"name": "A", "share": 5}, {"name": "B", "share": 1, "values": {}}])", 1},  // A has no values
      {R"([{"share": 5, "values": {}}, {"name": "B", "share": "1", "values": {}}, {"name": "C", "share": 2, "values": {}}])",
       2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VariantOfDevice(FromLibrary(json::parse(c.variants)), "d1"), c.expected) << c.variants;
  EXPECT_EQ(VariantOfDevice(FromLibrary(kTwoLists["variants"]), ""), -1) << "no device, no variant";
}

TEST(RemoteVariantsTest, AVariantsValuesComeFirstAndTheOthersFallThrough) {
  std::string device;
  // Searches for a name that falls to A, so the test does not depend on how a particular name is
  // hashed.
  for (int i = 0; device.empty(); ++i)
    if (VariantOfDevice(FromLibrary(kTwoLists["variants"]), "d" + std::to_string(i)) == 0)
      device = "d" + std::to_string(i);
  JsonRemoteValues values(FromLibrary(kTwoLists));
  EXPECT_EQ(values.GetString("move_counts_add", ""), "0,0,0");
  EXPECT_EQ(values.Variant(), "");
  values.AssignDevice(device);
  EXPECT_EQ(values.GetString("move_counts_add", ""), "0,1,1");
  // A's values have no hint_price, so the top level answers.
  EXPECT_EQ(values.GetInt("hint_price", 0), 60);
  EXPECT_EQ(values.Variant(), "A");
  // Values loaded later keep the device's variant.
  std::string error;
  ASSERT_TRUE(values.LoadText(kTwoLists.dump(), "x", error)) << error;
  EXPECT_EQ(values.Variant(), "A");
}

TEST(RemoteVariantsTest, TheVersionFollowsTheValues) {
  const JsonRemoteValues a(FromLibrary(kTwoLists)), same(FromLibrary(kTwoLists)),
      other(FromLibrary(json{{"hint_price", 60}}));
  // The two were built separately, so equal contents alone must give equal versions.
  EXPECT_EQ(a.Version(), same.Version());
  EXPECT_NE(a.Version(), other.Version());
  EXPECT_EQ(a.Version().size(), 17u);
}

}  // namespace
}  // namespace sw
