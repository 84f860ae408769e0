/*
 * Makes the pieces of text that messages about a level file are put together from: quoted names,
 * short descriptions of values, paths to fields and guesses at a mistyped word. Quote underlies
 * Describe, Join, Hint and List, which keeps long or unprintable text from filling a message. The
 * one thing carried between calls is the budget that Hint draws on, which the caller owns.
 */
#include "content/loader/ContentMessages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "content/loader/ContentLimits.h"

namespace sw::loader {

std::string Quote(std::string_view s) {
  std::string out = "\"";
  // The limit counts bytes of the source, not of the result: an escaped byte takes up to four
  // characters, and a two-byte UTF-8 letter shows as two escapes.
  for (size_t i = 0; i < s.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c > 0x7E) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (s.size() > kShown) out += "...";
  return out + "\"";
}

std::string Describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
      return std::to_string(v.get<std::int64_t>());
    case json::value_t::number_unsigned:
      return std::to_string(v.get<std::uint64_t>());
    case json::value_t::number_float: {
      // The shortest text that reads back as the same number, with a
      // fraction part so that 8.0 is not mistaken for the whole number 8.
      const double d = v.get<double>();
      char text[40];
      // Seventeen significant digits are enough to bring back any finite double, so the loop ends
      // with an exact text.
      for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, d);
        if (std::strtod(text, nullptr) == d) break;
      }
      std::string out = text;
      // The "n" catches "inf" and "nan", which must not get a fraction part.
      if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
      return out;
    }
    case json::value_t::string:
      return Quote(v.get_ref<const std::string&>());
    case json::value_t::array:
      return v.empty() ? "an empty list" : "a list";
    case json::value_t::object:
      return v.empty() ? "an empty object" : "an object";
    default:
      return "a value of another kind";
  }
}

bool IsIdentifier(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string Join(const std::string& path, std::string_view key) {
  // With path levels[2], the key shelves gives levels[2].shelves, and the key "my key" gives
  // levels[2]["my key"]. An empty key is also bracketed.
  if (!IsIdentifier(key) || key.size() > kShown) return path + "[" + Quote(key) + "]";
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string At(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

size_t Distance(std::string_view a, std::string_view b) {
  auto same = [&](size_t i, size_t j) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a[i]) == lower(b[j]);
  };
  const size_t w = b.size() + 1;
  // Cell i * w + j holds the distance between the first i letters of `a` and the first j of `b`.
  // The whole table is kept because a swap looks two rows back.
  std::vector<size_t> d((a.size() + 1) * w);
  for (size_t i = 0; i <= a.size(); ++i) d[i * w] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t best = std::min({d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1,
                              d[(i - 1) * w + j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
      // "tset" against "test" costs 1 here instead of 2 for two replacements.
      if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1))
        best = std::min(best, d[(i - 2) * w + j - 2] + 1);
      d[i * w + j] = best;
    }
  return d[a.size() * w + b.size()];
}

std::string Hint(std::string_view word, const std::vector<std::string>& candidates, size_t& budget) {
  if (word.size() > 64) return "";
  const size_t allowed = word.size() <= 4 ? 1 : 2;
  const std::string* best = nullptr;
  size_t bestDistance = allowed + 1;
  for (const std::string& c : candidates) {
    // One edit changes the length by at most one, so a gap above `allowed` rules a candidate out
    // without the table and costs only 1.
    const size_t gap = c.size() > word.size() ? c.size() - word.size() : word.size() - c.size();
    const size_t cost = gap > allowed ? 1 : (word.size() + 1) * (c.size() + 1);
    // A candidate already found is still offered when the budget runs out.
    if (cost > budget) break;
    budget -= cost;
    if (gap > allowed) continue;
    // On equal distances the earlier candidate wins.
    if (const size_t d = Distance(word, c); d < bestDistance) {
      bestDistance = d;
      best = &c;
    }
  }
  return best ? " (did you mean " + Quote(*best) + "?)" : "";
}

std::string List(const std::vector<std::string>& words) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i) out += i + 1 == words.size() ? " and " : ", ";
    out += Quote(words[i]);
  }
  return out;
}

}  // namespace sw::loader
