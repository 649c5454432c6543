#pragma once

#include <string>

#include "platform/Label.h"
#include "platform/Widget.h"

namespace platform {

// A text widget (one class for "text label" and "text widget").
//
// It adapts to its text by default. A text area of width w and height 0
// wraps at w: the widget is then w wide and as tall as the wrapped lines. A
// text area with a height fixes that height too. With adaptation off the
// widget keeps the size set (setContentSize or the text area) and the text
// is laid out inside it.
class Text : public Widget {
 public:
  static Text* create();
  // fontName "" is the system font.
  static Text* create(const std::string& text, const std::string& fontName, float fontSize);
  bool init() override;
  virtual bool init(const std::string& text, const std::string& fontName, float fontSize);

  void setString(const std::string& text);
  const std::string& getString() const { return _label->getString(); }
  void setFontSize(float size);
  float getFontSize() const { return _label->getSystemFontSize(); }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return _label->getSystemFontName(); }
  void setTextColor(const Color& color) { _label->setTextColor(color); }
  const Color& getTextColor() const { return _label->getTextColor(); }
  void setTextAreaSize(const Size& size);
  Size getTextAreaSize() const { return _label->getDimensions(); }
  void setTextHorizontalAlignment(TextHAlignment h) { _label->setHorizontalAlignment(h); }
  TextHAlignment getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
  void setTextVerticalAlignment(TextVAlignment v) { _label->setVerticalAlignment(v); }
  TextVAlignment getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }
  void setLineHeight(float height);
  // The text's own size on unwrapped lines.
  Size getAutoRenderSize() const { return _label->getNaturalSize(); }
  int getStringNumLines() const { return _label->getStringNumLines(); }
  Label* getLabel() const { return _label.get(); }

  Size getVirtualRendererSize() const override { return _label->getContentSize(); }
  void draw(DrawVisitor& visitor, const Transform2D& world) override;
  std::string describe() const override;

 protected:
  void onSizeChanged() override;
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  RefPtr<Label> _label;
};

}  // namespace platform
