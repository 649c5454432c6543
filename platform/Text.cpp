/*
 * Forwards text settings to an inner Label and then calls updateContentSize, since a new string,
 * font or line height can change the room the text needs. With _ignoreSize on, the label's size
 * drives the widget; with it off, onSizeChanged hands the widget's size down to the label as its
 * layout area.
 */
#include "platform/Text.h"

namespace platform {

Text* Text::create() { return createAndInit<Text>(); }
Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
  Text* widget = new (std::nothrow) Text();
  if (widget == nullptr) return nullptr;
  // A failed init is deleted directly, which is right only because the widget has not been
  // autoreleased yet.
  if (!widget->init(text, fontName, fontSize)) {
    delete widget;
    return nullptr;
  }
  widget->autorelease();
  return widget;
}

bool Text::init() { return init("", "", 12); }

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
  if (!Widget::init()) return false;
  Label* label = Label::createWithSystemFont(text, fontName, fontSize);
  if (label == nullptr) return false;
  _label = label;
  _ignoreSize = true;
  updateContentSize();
  return true;
}

void Text::setString(const std::string& text) {
  _label->setString(text);
  updateContentSize();
}

void Text::setFontSize(float size) {
  _label->setSystemFontSize(size);
  updateContentSize();
}

void Text::setFontName(const std::string& name) {
  _label->setSystemFontName(name);
  updateContentSize();
}

void Text::setLineHeight(float height) {
  _label->setLineHeight(height);
  updateContentSize();
}

void Text::setTextAreaSize(const Size& size) {
  _label->setDimensions(size.width, size.height);
  if (!_ignoreSize) setContentSize(size);
  else updateContentSize();
}

// The label check covers a size change that arrives before init has made the label.
void Text::onSizeChanged() {
  if (!_ignoreSize && _label) _label->setDimensions(getContentSize().width, getContentSize().height);
}

void Text::draw(DrawVisitor& visitor, const Transform2D& world) {
  _label->drawText(visitor, world, getDisplayedOpacity());
}

std::string Text::describe() const { return _label->describe(); }

Widget* Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget* model) {
  const auto* text = dynamic_cast<const Text*>(model);
  // A model of another widget type is ignored and leaves this text unchanged.
  if (text == nullptr) return;
  const Label& from = *text->_label;
  _label->setSystemFontName(from.getSystemFontName());
  _label->setSystemFontSize(from.getSystemFontSize());
  _label->setTextColor(from.getTextColor());
  _label->setAlignment(from.getHorizontalAlignment(), from.getVerticalAlignment());
  _label->setDimensions(from.getDimensions().width, from.getDimensions().height);
  // Copied only when the model has its own line height; otherwise the label keeps deriving it from
  // the font.
  if (from.hasCustomLineHeight()) _label->setLineHeight(from.getLineHeight());
  _label->setString(from.getString());
}

}  // namespace platform
