#pragma once

#include <functional>
#include <string>

#include "platform/Label.h"
#include "platform/Widget.h"

namespace platform {

// A one-line text input. A tap attaches it to the on-screen keyboard
// (ImeDispatcher), which then types into it; it shows its placeholder, in
// the placeholder colour, while the text is empty.
//
// With the length limit on, characters (not bytes) beyond the maximum are
// refused: of a longer insertion only what fits is taken, and an insertion
// of which nothing fits changes nothing and reports nothing.
//
// Size: adapts to the shown text by default; with adaptation off (or a
// fixed text area) it keeps its size and lays the text out inside it.
// The cursor settings are kept for the renderer, which draws the cursor
// while the field is attached.
class TextField : public Widget {
 public:
  enum class EventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };
  using EventCallback = std::function<void(TextField* sender, EventType type)>;

  static TextField* create();
  static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
  ~TextField() override;
  bool init() override;
  bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

  void setString(const std::string& text);
  const std::string& getString() const { return _text; }
  void setPlaceHolder(const std::string& placeholder);
  const std::string& getPlaceHolder() const { return _placeholder; }
  void setPlaceHolderColor(const Color& color) { _placeholderColor = color; }
  const Color& getPlaceHolderColor() const { return _placeholderColor; }
  void setTextColor(const Color& color) { _textColor = color; }
  const Color& getTextColor() const { return _textColor; }
  void setFontSize(float size);
  float getFontSize() const { return _label->getSystemFontSize(); }
  void setFontName(const std::string& name);
  void setMaxLengthEnabled(bool enabled) { _maxLengthEnabled = enabled; }
  bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
  void setMaxLength(int length) { _maxLength = length < 0 ? 0 : length; }
  int getMaxLength() const { return _maxLength; }
  void setCursorEnabled(bool enabled) { _cursorEnabled = enabled; }
  bool isCursorEnabled() const { return _cursorEnabled; }
  void setCursorPosition(int position) { _cursorPosition = position; }
  int getCursorPosition() const { return _cursorPosition; }
  void setTextAreaSize(const Size& size);
  void setTextHorizontalAlignment(TextHAlignment h) { _label->setHorizontalAlignment(h); }
  void setTextVerticalAlignment(TextVAlignment v) { _label->setVerticalAlignment(v); }

  void attachWithIME();
  void detachWithIME();
  bool isAttachedWithIME() const;
  void addEventListener(EventCallback callback) { _callback = std::move(callback); }

  // What the keyboard sends (through ImeDispatcher).
  void insertText(const std::string& text);
  void deleteBackward();

  Size getVirtualRendererSize() const override { return _label->getContentSize(); }
  void draw(DrawVisitor& visitor, const Transform2D& world) override;
  std::string describe() const override;

 protected:
  void releaseUpEvent() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  void showText();
  void report(EventType type);

  RefPtr<Label> _label;
  std::string _text;
  std::string _placeholder;
  Color _textColor;
  Color _placeholderColor{127, 127, 127, 255};
  bool _maxLengthEnabled = false;
  int _maxLength = 0;
  bool _cursorEnabled = false;
  int _cursorPosition = 0;
  EventCallback _callback;
};

}  // namespace platform
