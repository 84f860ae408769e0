/*
 * Lays text out into glyph quads and strike lines around the centre of its box, with y upwards.
 * LayoutText splits the runs into paragraphs of coloured characters, Wrap breaks those into lines,
 * layOut finds the shrink and squeeze that fit them to the box, and the last loop places each
 * line. Line widths stay in the font's base pixels until the placing, so the box's width is
 * converted to them first.
 */
#include "render/TextLayout.h"

#include <algorithm>

#include "core/RichText.h"
#include "core/TextMetrics.h"
#include "render/FontAtlas.h"

namespace sw {

namespace {

struct Char {
  uint32_t cp;
  Rgba color;
  bool strike;
};

struct Line {
  std::vector<Char> chars;
  float width = 0;
};

// Kerning with the next character is counted in this one's advance, so the last character of a
// line has none.
float Advance(FontAtlas& font, const std::vector<Char>& chars, size_t i) {
  float a = font.GetGlyph(chars[i].cp).advance;
  if (i + 1 < chars.size()) a += font.Kerning(chars[i].cp, chars[i + 1].cp);
  return a;
}

float Width(FontAtlas& font, const std::vector<Char>& chars) {
  float w = 0;
  for (size_t i = 0; i < chars.size(); ++i) w += Advance(font, chars, i);
  return w;
}

// Greedy word wrap of one paragraph at `limit` base pixels (0: none).
void Wrap(FontAtlas& font, const std::vector<Char>& para, float limit, std::vector<Line>& lines,
          float& widestWord) {
  // Each space ends a word, so a run of spaces gives empty words: "a  b" becomes "a", "" and "b",
  // and joining them restores both spaces.
  std::vector<std::vector<Char>> words;
  std::vector<Char> word;
  for (const Char& c : para) {
    if (c.cp == ' ') {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  words.push_back(word);

  Line line;
  bool first = true;
  const Char space{' ', Rgba::White(), false};
  for (const std::vector<Char>& w : words) {
    widestWord = std::max(widestWord, Width(font, w));
    std::vector<Char> candidate = line.chars;
    if (!first) {
      // The space takes the look of the text before it, so a struck run stays
      // struck across its spaces.
      Char s = candidate.empty() ? space : candidate.back();
      s.cp = ' ';
      candidate.push_back(s);
    }
    candidate.insert(candidate.end(), w.begin(), w.end());
    // A word wider than the limit is not split but left for the fitting to shrink. The test for an
    // empty line keeps a blank line from being put ahead of such a word. The space at a break is
    // dropped with the candidate.
    if (!first && limit > 0 && Width(font, candidate) > limit && !line.chars.empty()) {
      line.width = Width(font, line.chars);
      lines.push_back(line);
      line.chars = w;
    } else {
      line.chars = std::move(candidate);
    }
    first = false;
  }
  line.width = Width(font, line.chars);
  lines.push_back(line);
}

}  // namespace

TextLayoutResult LayoutText(FontAtlas& font, std::string_view text, const TextStyle& style) {
  TextLayoutResult out;
  if (!font.loaded() || style.fontSize <= 0) return out;
  const float scale = style.fontSize / font.baseSize();

  std::vector<TextRun> runs;
  if (style.richText) {
    runs = ParseRichText(text);
  } else {
    runs.push_back(TextRun{std::string(text), false, {}, false});
  }
  // One paragraph exists from the start and Wrap adds at least one line for each, so lines.size()
  // - 1 cannot wrap round even for empty text.
  std::vector<std::vector<Char>> paragraphs(1);
  for (const TextRun& run : runs) {
    Rgba color = style.color;
    // The run's alpha is multiplied by the style's, so fading the whole text fades coloured runs
    // with it.
    if (run.hasColor) color = {run.color.r, run.color.g, run.color.b, run.color.a * style.color.a};
    for (uint32_t cp : DecodeUtf8(run.text)) {
      if (cp == '\n') {
        paragraphs.emplace_back();
      } else if (cp != '\r') {
        paragraphs.back().push_back({cp == '\t' ? ' ' : cp, color, run.strike});
      }
    }
  }

  // At font size 24 with a base size of 48 the scale is 0.5, so a box 200 wide allows 400 base
  // pixels.
  const float limit = style.boxWidth > 0 ? style.boxWidth / scale : 0;
  const float baseLine = font.ascent() - font.descent() + font.lineGap();
  // A bottom-aligned window keeps its lines where they stand: a line too
  // wide for the box is drawn smaller on its own instead of shrinking all.
  const bool lineByLine = style.bottomAligned;
  const bool fitHeight = style.fitHeight || style.bottomAligned;
  // Lines wrapped at `wrapAt` (0: only at line breaks) and the shrink that
  // fits them to the box: the widest line to its width and, asked, all the
  // lines to its height, as a whole.
  auto layOut = [&](float wrapAt, std::vector<Line>& lines, float& widest, float& squeeze) {
    float widestWord = 0;
    for (const auto& p : paragraphs) Wrap(font, p, wrapAt, lines, widestWord);
    widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const TextFit widthFit = lineByLine ? TextFit{} : FitTextWidth(widest, limit, style.minSqueeze);
    float fit = widthFit.shrink;
    squeeze = widthFit.squeeze;
    const float block = font.ascent() - font.descent() + baseLine * static_cast<float>(lines.size() - 1);
    if (fitHeight && style.boxHeight > 0 && block * scale * fit > style.boxHeight) {
      // A block of 160 base pixels at scale 0.5 is 80 high; with a fit of 1 so far, a box of 60
      // gives 60 / 80 = 0.75.
      fit = style.boxHeight / (block * scale);
      // Shrunk further for the height, the lines need less narrowing.
      squeeze =
          limit > 0 && widest * fit > 0 ? std::min(1.0f, std::max(squeeze, limit / (widest * fit))) : 1.0f;
    }
    return fit;
  };
  std::vector<Line> lines;
  float widest = 0;
  out.fit = layOut(limit, lines, widest, out.squeeze);
  // A wrapped text squeezed to the box's height may read larger kept on
  // fewer lines, each shrunk to the width.
  if (style.fitHeight && limit > 0 && out.fit < 1.0f) {
    std::vector<Line> unwrapped;
    float unwrappedWidest = 0;
    float unwrappedSqueeze = 1;
    const float unwrappedFit = layOut(0, unwrapped, unwrappedWidest, unwrappedSqueeze);
    // Only a strictly larger fit wins, so a tie keeps the wrapped lines.
    if (unwrappedFit > out.fit) {
      lines = std::move(unwrapped);
      widest = unwrappedWidest;
      out.fit = unwrappedFit;
      out.squeeze = unwrappedSqueeze;
    }
  }
  // Measured again, since the lines may have been replaced by the unwrapped ones.
  const float baseBlock = font.ascent() - font.descent() + baseLine * static_cast<float>(lines.size() - 1);
  const float s = scale * out.fit;
  const float sx = s * out.squeeze;

  const float lineHeight = baseLine * s;
  const float blockHeight = baseBlock * s;
  out.lineCount = static_cast<int>(lines.size());
  out.width = (lineByLine && limit > 0 ? std::min(widest, limit) : widest) * sx;
  out.height = blockHeight;

  // Bottom-aligned text rests on the box's lower edge: a block 40 high in a box of 100 has its top
  // at -10 and its bottom at -50. Other text is centred on 0.
  const float blockTop = style.bottomAligned ? blockHeight - style.boxHeight * 0.5f : blockHeight * 0.5f;
  float baseline = blockTop - font.ascent() * s;
  for (const Line& line : lines) {
    // A line of 500 base pixels with a limit of 400 is drawn at 0.8 in both directions; the step
    // to the next baseline keeps the full line height.
    const float lineFit = lineByLine && limit > 0 && line.width > limit ? limit / line.width : 1.0f;
    const float ls = s * lineFit;
    const float lsx = sx * lineFit;
    const float strikeRise = 0.28f * style.fontSize * out.fit * lineFit;
    const float strikeThickness = 0.08f * style.fontSize * out.fit * lineFit;
    const float w = line.width * lsx;
    float pen;
    const float half = style.boxWidth * 0.5f;
    // Without a box width, left-aligned text starts at 0, right-aligned text ends there and other
    // text straddles it.
    switch (style.align) {
      case TextAlign::Left:
        pen = style.boxWidth > 0 ? -half : 0;
        break;
      case TextAlign::Right:
        pen = (style.boxWidth > 0 ? half : 0) - w;
        break;
      default:
        pen = -w * 0.5f;
        break;
    }
    StrikeLine* strike = nullptr;
    for (size_t i = 0; i < line.chars.size(); ++i) {
      const Char& c = line.chars[i];
      const Glyph& g = font.GetGlyph(c.cp);
      const float adv = Advance(font, line.chars, i) * lsx;
      if (g.hasBitmap)
        out.glyphs.push_back({pen + g.x0 * lsx, baseline + g.y0 * ls, pen + g.x1 * lsx, baseline + g.y1 * ls,
                              g.u0, g.v0, g.u1, g.v1, c.color});
      if (c.strike) {
        // Neighbouring struck characters of one colour share a strike line, stretched by each
        // advance. The pointer is set again after each push_back, which may move the elements.
        if (strike && strike->color == c.color) {
          strike->x1 = pen + adv;
        } else {
          out.strikes.push_back({pen, pen + adv, baseline + strikeRise, strikeThickness, c.color});
          strike = &out.strikes.back();
        }
      } else {
        strike = nullptr;
      }
      pen += adv;
    }
    baseline -= lineHeight;
  }
  return out;
}

}  // namespace sw
