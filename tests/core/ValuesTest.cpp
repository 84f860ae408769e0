/*
 * Pins down the results of small value helpers: seeded random numbers, number formatting and
 * parsing, JSON parsing, markup split into runs, and rotations. The random tests use fixed seeds,
 * so a pass or a failure repeats. Formatting and markup run from tables of cases, with helpers
 * that name, compare and print them. The parsers are also given input they must refuse, to check
 * what becomes of the output or the error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/NumberFormat.h"
#include "core/NumberParse.h"
#include "core/ParseJson.h"
#include "core/Quat.h"
#include "core/Random.h"
#include "core/RichText.h"

namespace sw::test {
namespace {

using ::testing::ElementsAre;

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
  Random a(42), b(42), c(43);
  std::vector<uint32_t> sa, sb, sc;
  for (int i = 0; i < 16; ++i) {
    sa.push_back(a.NextU32());
    sb.push_back(b.NextU32());
    sc.push_back(c.NextU32());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  a.Seed(42);
  EXPECT_EQ(a.NextU32(), sa[0]);
}

TEST(RandomTest, IntegerRangeIsHalfOpenAndReachesEveryValue) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  // From -3 up to but not including 4 there are seven values.
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(RandomTest, FloatRangeIsClosedAndSphereIsUnit) {
  Random r(9);
  // Each starts beyond the opposite end of the range, so the first draw replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    const float v = r.Range(0.5f, 0.8f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 0.8f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    ASSERT_NEAR(r.OnUnitSphere().Length(), 1.0f, 1e-5f);
  }
  // The draws must come within 0.001 of both ends; of 5000 even draws over a width of 0.3, about
  // 17 fall in each such strip.
  EXPECT_LT(lo, 0.501f);
  EXPECT_GT(hi, 0.799f);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

struct FormatCase {
  float value;
  char separator;
  const char* general;
  const char* fixed1;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.general << " with '" << c.separator << "'";
}

// The general form as a test name: 1_5, 1_5_comma, minus3, 2E07.
std::string FormatCaseName(const ::testing::TestParamInfo<FormatCase>& test) {
  // Test names may hold only letters, digits and underscores, hence the replacements:
  // -2.1474836E+09 becomes minus2_1474836E09.
  std::string name;
  for (const char* c = test.param.general; *c; ++c) {
    if (*c == '.' || *c == ',')
      name += '_';
    else if (*c == '-')
      name += "minus";
    else if (*c != '+')
      name += *c;
  }
  // Both separators turn into an underscore, so without the suffix 1.5 and 1,5 would share a name,
  // which GoogleTest refuses.
  return test.param.separator == ',' ? name + "_comma" : name;
}

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, GeneralAndOneDecimal) {
  const FormatCase& c = GetParam();
  const NumberFormat f{c.separator};
  EXPECT_EQ(f.General(c.value), c.general);
  EXPECT_EQ(f.Fixed1(c.value), c.fixed1);
}

// The general form changes to an exponent for large values, as in 2E+07, where the fixed form
// writes out the digits; the separator affects both.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberFormatTest,
    ::testing::Values(FormatCase{1, '.', "1", "1.0"}, FormatCase{999, '.', "999", "999.0"},
                      FormatCase{1.5f, '.', "1.5", "1.5"}, FormatCase{1.5f, ',', "1,5", "1,5"},
                      FormatCase{12.34f, '.', "12.34", "12.3"}, FormatCase{-3, '.', "-3", "-3.0"},
                      FormatCase{0, '.', "0", "0.0"}, FormatCase{2e7f, '.', "2E+07", "20000000.0"},
                      FormatCase{0.1f, '.', "0.1", "0.1"},
                      FormatCase{-2147483648.0f, '.', "-2.1474836E+09", "-2147483648.0"}),
    FormatCaseName);

TEST(NumberParseTest, TakesWholeTextsOnly) {
  float f = -1;
  EXPECT_TRUE(ParseNumber("0.25", f));
  EXPECT_EQ(f, 0.25f);
  EXPECT_TRUE(ParseNumber("1e-2", f));
  EXPECT_FLOAT_EQ(f, 0.01f);
  for (const char* bad : {"", " 1", "1 ", "1.5x", "abc", "1e99"}) {
    // Set anew for each text, so the check after it shows that a refused text leaves the output
    // alone. 1e99 is refused because it is beyond a float.
    f = -1;
    EXPECT_FALSE(ParseNumber(bad, f)) << bad;
    EXPECT_EQ(f, -1) << bad;
  }
  int n = 0;
  EXPECT_TRUE(ParseNumber("-42", n));
  EXPECT_EQ(n, -42);
  EXPECT_FALSE(ParseNumber("4.2", n));
  EXPECT_FALSE(ParseNumber("99999999999", n));
}

TEST(ParseJsonTest, ReadsOneDocumentAndSaysWhatIsWrongWithOthers) {
  std::string error = "untouched";
  const auto doc = ParseJson(R"({"a": [1, 2.5, "x"], "b": null})", &error);
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc["a"][1].get<double>(), 2.5);
  EXPECT_EQ(error, "untouched");

  struct Bad {
    const char* text;
    const char* says;
  };
  // The column counts from 1: in {"a": } the brace that stands where a value should is the seventh
  // character.
  for (const Bad& bad : {Bad{"", "unexpected end of input"}, Bad{"{\"a\": }", "line 1, column 7"},
                         Bad{"[1] [2]", "expected end of input"}, Bad{"1e400", "number overflow"},
                         Bad{"{\"a\": tru}", "invalid literal"}}) {
    error.clear();
    EXPECT_TRUE(ParseJson(bad.text, &error).is_discarded()) << bad.text;
    EXPECT_THAT(error, testing::HasSubstr(bad.says)) << bad.text;
    EXPECT_TRUE(ParseJson(bad.text).is_discarded()) << bad.text;
  }
  // Bytes after a NUL are no less trailing text than any other.
  for (const std::string& text : {std::string("{\"hint_price\": 9}\0garbage", 25), std::string("{}\0", 3),
                                  std::string("{\"a\": \"x\0y\"}", 12)}) {
    // The lengths are given because a string built from the bare literal would end at the NUL. The
    // first has 17 characters of JSON, the NUL and 7 more, 25 in all.
    error.clear();
    EXPECT_TRUE(ParseJson(text, &error).is_discarded()) << text;
    EXPECT_THAT(error, testing::HasSubstr("NUL byte")) << text;
  }
  EXPECT_TRUE(ParseJson("{\"a\": 1} \n\t").is_object()) << "trailing white space is fine";
}

TextRun Run(std::string text, bool strike = false) {
  return {std::move(text), false, {}, strike};
}
TextRun Colored(std::string text, Rgba c, bool strike = false) {
  return {std::move(text), true, c, strike};
}

// Compares colours only where the runs have one, as the colour of a run without is mere filler.
// The size check comes first and keeps b[i] in range.
bool SameRuns(const std::vector<TextRun>& a, const std::vector<TextRun>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].text != b[i].text || a[i].hasColor != b[i].hasColor || a[i].strike != b[i].strike) return false;
    if (a[i].hasColor && a[i].color != b[i].color) return false;
  }
  return true;
}

// Compact text for failure messages: a struck NO followed by a plain YES shows as [NO s][YES].
std::string Show(const std::vector<TextRun>& runs) {
  std::string s;
  for (const TextRun& r : runs) s += "[" + r.text + (r.hasColor ? " c" : "") + (r.strike ? " s" : "") + "]";
  return s;
}

struct RichCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};

void PrintTo(const RichCase& c, std::ostream* os) {
  *os << c.name;
}

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, Parses) {
  const auto runs = ParseRichText(GetParam().text);
  EXPECT_TRUE(SameRuns(runs, GetParam().runs)) << Show(runs);
}

const Rgba kRed{1, 0, 0, 1};
const Rgba kGreen{0, 1, 0, 1};
// Hex 80 is 128, so the alpha is 128 / 255, about 0.502.
const Rgba kHalfBlue{0, 0, 1, 128.0f / 255};

// A closing tag returns to the style outside it, so red resumes after the nested green. A tag that
// is unknown or malformed, or closes nothing, stays in the text and is joined with its neighbours
// into one run.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        RichCase{"plain", "APPLE", {Run("APPLE")}}, RichCase{"empty", "", {}},
        RichCase{"color", "a<color=#FF0000>b</color>c", {Run("a"), Colored("b", kRed), Run("c")}},
        RichCase{"lowercase_hex_and_alpha", "<color=#0000ff80>x</color>", {Colored("x", kHalfBlue)}},
        RichCase{"strike", "<s>NO</s> YES", {Run("NO", true), Run(" YES")}},
        RichCase{"nested",
                 "<color=#FF0000>r<color=#00FF00>g</color>r</color>",
                 {Colored("r", kRed), Colored("g", kGreen), Colored("r", kRed)}},
        RichCase{"strike_in_color",
                 "<color=#00FF00><s>x</s>y</color>",
                 {Colored("x", kGreen, true), Colored("y", kGreen)}},
        RichCase{"unclosed_runs_to_the_end", "<s>abc", {Run("abc", true)}},
        RichCase{"unknown_tag_is_text", "<b>hi</b>", {Run("<b>hi</b>")}},
        RichCase{"bad_colour_is_text", "<color=#GG0000>x", {Run("<color=#GG0000>x")}},
        RichCase{"stray_close_is_text", "a</s></color>", {Run("a</s></color>")}},
        RichCase{"lone_bracket", "a<b", {Run("a<b")}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RichTextTest, StripKeepsOnlyTheText) {
  EXPECT_EQ(StripRichText("<color=#112233>CAT</color> <s>DOG</s><i>"), "CAT DOG<i>");
}

TEST(QuatTest, EulerAppliesZThenXThenY) {
  const Quat q = Quat::Euler(90, 90, 90);
  // In a product the rightmost rotation acts first, so this reads z, x, y from right to left.
  const Quat expected =
      Quat::AngleAxis(90, {0, 1, 0}) * Quat::AngleAxis(90, {1, 0, 0}) * Quat::AngleAxis(90, {0, 0, 1});
  EXPECT_LT(AngleBetween(q, expected), 0.1f);  // degrees; float rounding of the angle
  // A positive turn about x tips +y towards +z.
  const Vec3 up = Quat::Euler(90, 0, 0) * Vec3::Up();
  EXPECT_NEAR(up.z, 1, 1e-6f);
}

TEST(QuatTest, LookRotationAndBlend) {
  const Quat look = Quat::LookRotation({1, 0, 0});
  const Vec3 f = look * Vec3::Forward();
  EXPECT_NEAR(f.x, 1, 1e-5f);
  EXPECT_NEAR((look * Vec3::Up()).y, 1, 1e-5f);
  const Quat a = Quat::Identity(), b = Quat::Euler(0, 90, 0);
  // At the halfway point the normalised linear blend meets the exact angle, 45 of 90 degrees.
  EXPECT_LT(AngleBetween(Nlerp(a, b, 0.5f), Quat::Euler(0, 45, 0)), 1e-2f);
  EXPECT_LT(AngleBetween(Nlerp(a, b, 7), b), 1e-3f);  // the factor is clamped
  // The negated quaternion is the same rotation; the blend takes the short way.
  const Quat nb{-b.x, -b.y, -b.z, -b.w};
  // Without a change of sign the halfway blend would be a turn of -135 degrees, 180 away from the
  // 45 expected.
  EXPECT_LT(AngleBetween(Nlerp(a, nb, 0.5f), Quat::Euler(0, 45, 0)), 1e-2f);
}

}  // namespace
}  // namespace sw::test
