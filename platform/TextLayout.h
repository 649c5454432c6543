#pragma once

#include <string>
#include <vector>

#include "platform/FontFace.h"
#include "platform/Size.h"
#include "platform/TextAlignment.h"
#include "platform/TextRun.h"

namespace platform {

// Breaks a text into lines and measures them with one font face at one size.
//
// Lines end at "\n" and, when a wrap width is given, where the next
// character would pass it: after the last space of the line for words, or
// at any character boundary beside a CJK character (which needs no space to
// break). A word longer than the width is cut where it overflows. Spaces at
// the end of a wrapped line do not count towards its width.
//
// Heights: each line is lineHeight tall (the font's baseline-to-baseline
// distance unless given), with the font's ascent and descent centred in it.
class TextLayout {
 public:
  struct Line {
    std::u32string chars;
    float width = 0;
  };

  // wrapWidth 0: no wrapping. lineHeight 0: the font's.
  TextLayout(FontFace& face, const std::string& text, float fontSize, float wrapWidth, float lineHeight);

  const std::vector<Line>& lines() const { return _lines; }
  float getLineHeight() const { return _lineHeight; }
  // The widest line and all lines together, in exact (fractional) units.
  float getTextWidth() const { return _textWidth; }
  float getTextHeight() const { return _lineHeight * static_cast<float>(_lines.size()); }

  // Glyph pen positions for a box of `box` size (y up, origin lower left).
  void placeGlyphs(const Size& box, TextHAlignment h, TextVAlignment v, TextRun& run) const;

 private:
  float advanceOf(char32_t c) const;
  void addParagraph(const std::u32string& paragraph, float wrapWidth);
  void pushLine(std::u32string chars);

  FontFace& _face;
  float _scale;  // pixels per font unit
  float _lineHeight;
  std::vector<Line> _lines;
  float _textWidth = 0;
};

}  // namespace platform
