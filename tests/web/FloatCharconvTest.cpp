/*
 * Checks ToChars and FromChars against std::to_chars and std::from_chars of the library the test
 * is built with, so few expected results are written out by hand. Formatting is compared as whole
 * strings, over chosen edge cases and then over random bit patterns. Parsing is compared on error
 * code, stopping point and value.
 */
#include "app/web/FloatCharconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace sw::compat {
namespace {

// The host's standard library has the real std::to_chars/std::from_chars;
// the stand-ins must give the same text and the same results.
template <class T>
std::string Standard(T v) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <class T>
std::string Ours(T v) {
  char buf[400];
  const auto r = ToChars(buf, buf + sizeof buf, v);
  // EXPECT, because the ASSERT macros return without a value and so need a void function.
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

TEST(FloatCharconv, ShortestTextMatchesTheStandardOnEdgeCases) {
  // Shortest text takes the shorter of fixed and scientific notation, and fixed on a tie: 0.001
  // stays "0.001", but 0.0001 becomes "1e-04". Comparing text also tells -0 from 0, which compare
  // equal as numbers.
  const float floats[] = {0.0f,
                          -0.0f,
                          1.0f,
                          0.5f,
                          0.1f,
                          -2.5f,
                          3.14159f,
                          100.0f,
                          1e7f,
                          1234567.0f,
                          12345678.0f,
                          1e8f,
                          0.0001f,
                          0.001f,
                          1e-5f,
                          1e30f,
                          123.456f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float v : floats) {
    EXPECT_EQ(Ours(v), Standard(v)) << v;
  }
  const double doubles[] = {0.1,
                            1e22,
                            123456789012345678.0,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min(),
                            -1.5e-300};
  for (double v : doubles) {
    EXPECT_EQ(Ours(v), Standard(v)) << v;
  }
}

TEST(FloatCharconv, ShortestTextMatchesTheStandardOnRandomValues) {
  // The fixed seed gives the same values on every run, so a mismatch can be reproduced.
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    const uint64_t bits = random();
    // The float takes the low 32 bits and the double all 64. Raw bits spread the values over the
    // whole exponent range, subnormals included.
    const auto f = std::bit_cast<float>(static_cast<uint32_t>(bits));
    const auto d = std::bit_cast<double>(bits);
    if (std::isfinite(f)) {
      ASSERT_EQ(Ours(f), Standard(f));
    }
    if (std::isfinite(d)) {
      ASSERT_EQ(Ours(d), Standard(d));
    }
  }
}

TEST(FloatCharconv, ToCharsReportsATooSmallBuffer) {
  // "3.25" needs four characters, one more than fits.
  char buf[3];
  const auto r = ToChars(buf, buf + sizeof buf, 3.25f);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + sizeof buf);
}

TEST(FloatCharconv, FromCharsMatchesTheStandard) {
  // Several inputs parse only in part: "0x1p3" gives 0 and stops at the x, "1e" gives 1 and stops
  // at the e.
  const char* inputs[] = {"1.5",  "-2.25e3", "0x1p3", " 1", "+1", "abc", "1e999", "1e-999", "inf",
                          "-nan", "12abc",   ".5",    "5.", "",   "-",   "1e",    "0.1e+2x"};
  for (const char* text : inputs) {
    const char* end = text + std::strlen(text);
    // A failed parse leaves its output untouched, so both must still hold -7, which no input here
    // spells.
    float expected = -7, ours = -7;
    const auto s = std::from_chars(text, end, expected);
    const auto o = FromChars(text, end, ours);
    EXPECT_EQ(o.ec, s.ec) << '"' << text << '"';
    EXPECT_EQ(o.ptr - text, s.ptr - text) << '"' << text << '"';
    // NaN is unequal even to itself, so EXPECT_EQ would fail on "-nan".
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    }
    else
      EXPECT_EQ(ours, expected) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace sw::compat
