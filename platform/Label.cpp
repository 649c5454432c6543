/*
 * Measures a text and turns it into glyph runs for drawing. Setters that affect measurement end in
 * relayout(), which refreshes the line count, natural size and content size. Colour and alignment
 * are only stored, because makeTextRun() reads them at each draw. No TextLayout is kept between
 * calls, so measuring and drawing must build theirs from the same inputs to agree.
 */
#include "platform/Label.h"

#include <cmath>

#include "platform/DrawVisitor.h"
#include "platform/FontLibrary.h"
#include "platform/TextLayout.h"

namespace platform {

Label* Label::create() { return createAndInit<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return createAndInit<Label>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init() { return init("", "", 12, Size(), TextHAlignment::Left, TextVAlignment::Top); }

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
  if (!Node::init()) return false;
  _text = text;
  _fontName = fontName;
  // A size of zero or less falls back to 12 here, whereas setSystemFontSize() ignores such a
  // value.
  _fontSize = fontSize > 0 ? fontSize : 12;
  _dimensions = dimensions;
  _hAlignment = hAlignment;
  _vAlignment = vAlignment;
  setAnchorPoint(Point(0.5f, 0.5f));
  relayout();
  return true;
}

FontFace& Label::face() const { return FontLibrary::getInstance().face(_fontName); }

void Label::setString(const std::string& text) {
  if (text == _text) return;
  _text = text;
  relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
  _fontName = fontName;
  relayout();
}

void Label::setSystemFontSize(float size) {
  if (size <= 0) return;
  _fontSize = size;
  relayout();
}

void Label::setDimensions(float width, float height) {
  // Negative values become 0, which means no wrapping width or no fixed height.
  _dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
  relayout();
}

void Label::setLineHeight(float height) {
  // The flag records whether _lineHeight is an input; without it, relayout() overwrites the field
  // with the font's value.
  _customLineHeight = height > 0;
  _lineHeight = height;
  relayout();
}

void Label::relayout() {
  const float custom = _customLineHeight ? _lineHeight : 0;
  const TextLayout natural(face(), _text, _fontSize, 0, custom);
  // The small subtraction stops float noise from adding a unit: 120.0004 gives 120, while 120.5
  // still gives 121.
  _naturalSize = Size(std::ceil(natural.getTextWidth() - 1e-3f), std::ceil(natural.getTextHeight() - 1e-3f));
  const TextLayout wrapped(face(), _text, _fontSize, _dimensions.width, custom);
  // With no custom height this stores the font's own, so getLineHeight() reports the value in use.
  _lineHeight = wrapped.getLineHeight();
  _lineCount = static_cast<int>(wrapped.lines().size());
  const float width = _dimensions.width > 0 ? _dimensions.width : std::ceil(wrapped.getTextWidth() - 1e-3f);
  const float height = _dimensions.height > 0 ? _dimensions.height : std::ceil(wrapped.getTextHeight() - 1e-3f);
  setContentSize(Size(width, height));
}

TextRun Label::makeTextRun(uint8_t displayedOpacity) const {
  TextRun run;
  FontFace& f = face();
  run.fontFile = f.getFile();
  run.faceIndex = f.getFaceIndex();
  run.pixelSize = _fontSize;
  // Both alphas are 0 to 255, so the product is scaled back: 128 * 128 / 255 gives 64.
  run.color =
      Color(_textColor.r, _textColor.g, _textColor.b, static_cast<uint8_t>(_textColor.a * displayedOpacity / 255));
  // Passes the same width and line height as the wrapped layout in relayout(), so the lines match
  // the content size.
  const TextLayout layout(f, _text, _fontSize, _dimensions.width, _customLineHeight ? _lineHeight : 0);
  layout.placeGlyphs(getContentSize(), _hAlignment, _vAlignment, run);
  return run;
}

void Label::drawText(DrawVisitor& visitor, const Transform2D& world, uint8_t displayedOpacity) const {
  if (_text.empty()) return;
  visitor.drawText(world, makeTextRun(displayedOpacity));
}

void Label::draw(DrawVisitor& visitor, const Transform2D& world) { drawText(visitor, world, getDisplayedOpacity()); }

std::string Label::describe() const { return "text=\"" + _text + "\""; }

}  // namespace platform
