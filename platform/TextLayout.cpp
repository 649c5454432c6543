/*
 * Turns a string into measured lines and then into glyph positions. The constructor does all the
 * breaking: it splits at newlines, addParagraph wraps each piece, and pushLine measures and stores
 * the result. placeGlyphs can then be called for any box without breaking the text again. The font
 * face is held by reference and must outlive the layout.
 */
#include "platform/TextLayout.h"

#include <algorithm>

#include "platform/FontLibrary.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// The ideographic space 0x3000 also falls in the isCjk range, so it counts as both.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

}  // namespace

// Font units become pixels through _scale: at size 20 with 1000 units per em it is 0.02, so an
// advance of 500 is 10 pixels. The last paragraph is added even when empty, so empty text still
// has one line and a trailing newline adds one.
TextLayout::TextLayout(FontFace& face, const std::string& text, float fontSize, float wrapWidth, float lineHeight)
    : _face(face), _scale(fontSize / static_cast<float>(face.getUnitsPerEm())) {
  _lineHeight = lineHeight > 0 ? lineHeight : static_cast<float>(face.getLineGapHeight()) * _scale;
  std::u32string chars = Utf8::decode(text);
  std::u32string paragraph;
  for (char32_t c : chars) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      addParagraph(paragraph, wrapWidth);
      paragraph.clear();
      continue;
    }
    paragraph.push_back(c);
  }
  addParagraph(paragraph, wrapWidth);
}

float TextLayout::advanceOf(char32_t c) const {
  const FontFace::Glyph& g = _face.glyph(c);
  // Glyph index 0 means the face lacks the character. Spaces are not noted, since they are never
  // drawn.
  if (g.index == 0 && _face.isLoaded() && !isSpace(c)) FontLibrary::getInstance().noteMissingGlyph(_face, c);
  return static_cast<float>(g.advance) * _scale;
}

void TextLayout::pushLine(std::u32string chars) {
  Line line;
  // Trailing spaces take no room at a wrap.
  size_t end = chars.size();
  while (end > 0 && isSpace(chars[end - 1])) --end;
  uint32_t previous = 0;
  for (size_t i = 0; i < end; ++i) {
    const FontFace::Glyph& g = _face.glyph(chars[i]);
    line.width += advanceOf(chars[i]) + static_cast<float>(_face.kerning(previous, g.index)) * _scale;
    previous = g.index;
  }
  // The trailing spaces stay in the stored characters; only the width leaves them out.
  line.chars = std::move(chars);
  _textWidth = std::max(_textWidth, line.width);
  _lines.push_back(std::move(line));
}

void TextLayout::addParagraph(const std::u32string& paragraph, float wrapWidth) {
  if (wrapWidth <= 0) {
    pushLine(paragraph);
    return;
  }
  std::u32string line;
  float width = 0;
  size_t breakAt = std::u32string::npos;  // chars of `line` that end at the last break opportunity
  for (char32_t c : paragraph) {
    const float advance = advanceOf(c);
    // A break is allowed after a space and on either side of a CJK character.
    const bool breakBefore = !line.empty() && (isCjk(c) || isCjk(line.back()));
    // A space never starts a wrap, and the small tolerance stops rounding from wrapping text that
    // fits exactly. With 10-pixel characters and a width of 50, "abc defg" overflows at "e": "abc
    // " is pushed, "d" is carried over, and the next line becomes "defg".
    if (!line.empty() && !isSpace(c) && width + advance > wrapWidth + 1e-3f) {
      if (breakBefore) breakAt = line.size();
      std::u32string rest;
      // Without a break opportunity rest stays empty, so the whole line is pushed and the word is
      // cut before c.
      if (breakAt != std::u32string::npos && breakAt > 0) {
        rest = line.substr(breakAt);
        line.resize(breakAt);
      }
      pushLine(line);
      // The remainder starts the next line without its leading spaces.
      size_t skip = 0;
      while (skip < rest.size() && isSpace(rest[skip])) ++skip;
      line = rest.substr(skip);
      width = 0;
      for (char32_t r : line) width += advanceOf(r);
      breakAt = std::u32string::npos;
    }
    if (breakBefore && !line.empty()) breakAt = line.size();
    line.push_back(c);
    width += advance;
    if (isSpace(c)) breakAt = line.size();
  }
  pushLine(line);
}

// Appends glyphs to run and leaves its other fields alone. For a box 100 high, top aligned, with
// line height 20, ascent 12 and descent 4, inset is 2 and the baselines are at 86 and 66.
void TextLayout::placeGlyphs(const Size& box, TextHAlignment h, TextVAlignment v, TextRun& run) const {
  const float ascent = static_cast<float>(_face.getAscender()) * _scale;
  // The descender is negative below the baseline, so it is negated to give a height.
  const float descent = -static_cast<float>(_face.getDescender()) * _scale;
  const float inset = (_lineHeight - ascent - descent) / 2;
  float top = box.height;
  if (v == TextVAlignment::Center) top = (box.height + getTextHeight()) / 2;
  else if (v == TextVAlignment::Bottom) top = getTextHeight();
  for (size_t i = 0; i < _lines.size(); ++i) {
    const Line& line = _lines[i];
    float x = 0;
    if (h == TextHAlignment::Center) x = (box.width - line.width) / 2;
    else if (h == TextHAlignment::Right) x = box.width - line.width;
    const float baseline = top - _lineHeight * static_cast<float>(i) - inset - ascent;
    uint32_t previous = 0;
    for (char32_t c : line.chars) {
      const FontFace::Glyph& g = _face.glyph(c);
      x += static_cast<float>(_face.kerning(previous, g.index)) * _scale;
      // Spaces move the pen but produce no glyph.
      if (!isSpace(c)) run.glyphs.push_back({static_cast<uint32_t>(c), g.index, Point(x, baseline)});
      x += static_cast<float>(g.advance) * _scale;
      previous = g.index;
    }
  }
}

}  // namespace platform
