#pragma once

#include <string>

#include "platform/Node.h"
#include "platform/TextAlignment.h"
#include "platform/TextRun.h"

namespace platform {

class FontFace;

// A text on stage, laid out with FreeType metrics of its font.
//
// Size: without dimensions the content size is the text's own size (its
// widest line by its lines times the line height). A dimension width wraps
// the text at that width and becomes the content width; a dimension height
// fixes the content height, otherwise it follows the lines. Sizes are whole
// units, rounded up, as the rendered text would be.
//
// The text colour's alpha multiplies the node's displayed opacity.
class Label : public Node {
 public:
  static Label* create();
  // fontName "" is the system font.
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                     const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                                     TextVAlignment vAlignment = TextVAlignment::Top);
  bool init() override;
  bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
            TextHAlignment hAlignment, TextVAlignment vAlignment);

  void setString(const std::string& text);
  const std::string& getString() const { return _text; }
  void setSystemFontName(const std::string& fontName);
  const std::string& getSystemFontName() const { return _fontName; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return _fontSize; }
  void setTextColor(const Color& color) { _textColor = color; }
  const Color& getTextColor() const { return _textColor; }

  void setDimensions(float width, float height);
  Size getDimensions() const { return _dimensions; }
  void setWidth(float width) { setDimensions(width, _dimensions.height); }
  void setHorizontalAlignment(TextHAlignment h) { _hAlignment = h; }
  TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
  void setVerticalAlignment(TextVAlignment v) { _vAlignment = v; }
  TextVAlignment getVerticalAlignment() const { return _vAlignment; }
  void setAlignment(TextHAlignment h, TextVAlignment v) {
    _hAlignment = h;
    _vAlignment = v;
  }
  // 0 goes back to the font's own line height.
  void setLineHeight(float height);
  float getLineHeight() const { return _lineHeight; }
  bool hasCustomLineHeight() const { return _customLineHeight; }

  int getStringNumLines() const { return _lineCount; }
  // The text's size without wrapping, rounded up: what it needs on one line
  // per paragraph.
  Size getNaturalSize() const { return _naturalSize; }

  // The glyphs as the renderer gets them; also used by widgets that draw a
  // label they own without adding it as a child.
  TextRun makeTextRun(uint8_t displayedOpacity) const;
  void drawText(DrawVisitor& visitor, const Transform2D& world, uint8_t displayedOpacity) const;
  void draw(DrawVisitor& visitor, const Transform2D& world) override;
  std::string describe() const override;

 private:
  void relayout();
  FontFace& face() const;

  std::string _text;
  std::string _fontName;
  float _fontSize = 12;
  Color _textColor;
  Size _dimensions;
  TextHAlignment _hAlignment = TextHAlignment::Left;
  TextVAlignment _vAlignment = TextVAlignment::Top;
  float _lineHeight = 0;  // the font's unless set
  bool _customLineHeight = false;
  int _lineCount = 0;
  Size _naturalSize;
};

}  // namespace platform
