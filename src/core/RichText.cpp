/*
 * Splits tagged text into runs of equal look in one pass from left to right. At a '<' the parser
 * offers the text up to the next '>' to Tag, which changes the open colours or strike depth, or
 * refuses it. Characters outside accepted tags go to Append, which extends the last run or starts
 * a new one. StripRichText joins the same runs, so refused tags stay in its output.
 */
#include "core/RichText.h"

#include <optional>

namespace sw {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "RRGGBB" or "RRGGBBAA".
std::optional<Rgba> ParseHexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 1, so six digits give an opaque colour. The pair "80" gives 8 * 16 + 0 = 128,
  // about 0.502.
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Rgba{ch[0], ch[1], ch[2], ch[3]};
}

class Parser {
 public:
  std::vector<TextRun> Run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        const size_t close = text.find('>', i);
        if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // After a refused tag only the '<' is taken as text, so in "a < b<s>" the later <s> is still
      // found.
      Append(text[i]);
      ++i;
    }
    return std::move(runs_);
  }

 private:
  // Applies a tag and answers true, or answers false for text that is not
  // one of the understood tags (it then shows as written). A closing tag with
  // nothing open to close is such text.
  bool Tag(std::string_view tag) {
    if (tag == "s") {
      ++strike_;
      return true;
    }
    if (tag == "/s") {
      if (strike_ == 0) return false;
      --strike_;
      return true;
    }
    if (tag == "/color") {
      if (colors_.empty()) return false;
      colors_.pop_back();
      return true;
    }
    constexpr std::string_view kColor = "color=#";
    if (tag.substr(0, kColor.size()) == kColor) {
      if (auto c = ParseHexColor(tag.substr(kColor.size()))) {
        colors_.push_back(*c);
        return true;
      }
    }
    return false;
  }

  void Append(char c) {
    const bool hasColor = !colors_.empty();
    const Rgba color = hasColor ? colors_.back() : Rgba{};
    const bool strike = strike_ > 0;
    // A run starts only when a character arrives, so "a<s></s>b" stays one run.
    if (runs_.empty() || runs_.back().hasColor != hasColor || runs_.back().color != color ||
        runs_.back().strike != strike)
      runs_.push_back({"", hasColor, color, strike});
    runs_.back().text += c;
  }

  std::vector<TextRun> runs_;
  std::vector<Rgba> colors_;  // open colour tags, innermost last
  // A depth, not a flag: in "<s>a<s>b</s>c</s>" the c is still struck.
  int strike_ = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  return Parser().Run(text);
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text)) out += r.text;
  return out;
}

}  // namespace sw
