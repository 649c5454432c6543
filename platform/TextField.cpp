/*
 * Keeps the typed text and the placeholder apart and shows one of them through a single Label,
 * with showText refreshing both label and size. Keyboard focus is one pointer in ImeDispatcher, so
 * at most one field is attached at a time. Attaching, detaching and keyboard edits go through
 * report to the listener, while setString changes the text silently.
 */
#include "platform/TextField.h"

#include "platform/ImeDispatcher.h"
#include "platform/Utf8.h"

namespace platform {

TextField* TextField::create() { return createAndInit<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
  return createAndInit<TextField>(placeholder, fontName, fontSize);
}

// Clears the dispatcher's plain pointer so that it does not outlive the field; no detach event is
// reported here.
TextField::~TextField() {
  ImeDispatcher& ime = ImeDispatcher::getInstance();
  if (ime._attached == this) ime._attached = nullptr;
}

bool TextField::init() { return init("", "", 12); }

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
  if (!Widget::init()) return false;
  Label* label = Label::createWithSystemFont("", fontName, fontSize);
  if (label == nullptr) return false;
  _label = label;
  _placeholder = placeholder;
  _ignoreSize = true;
  // The keyboard is attached from releaseUpEvent, so the field has to take touches.
  setTouchEnabled(true);
  showText();
  return true;
}

void TextField::showText() {
  _label->setString(_text.empty() ? _placeholder : _text);
  updateContentSize();
}

void TextField::setString(const std::string& text) {
  // The limit is applied as text comes in. Turning it on or lowering it later does not shorten
  // text already held.
  _text = _maxLengthEnabled ? Utf8::prefix(text, static_cast<size_t>(_maxLength)) : text;
  showText();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
  _placeholder = placeholder;
  showText();
}

void TextField::setFontSize(float size) {
  _label->setSystemFontSize(size);
  updateContentSize();
}

void TextField::setFontName(const std::string& name) {
  _label->setSystemFontName(name);
  updateContentSize();
}

void TextField::setTextAreaSize(const Size& size) {
  _label->setDimensions(size.width, size.height);
  if (!_ignoreSize) setContentSize(size);
  else updateContentSize();
}

void TextField::onSizeChanged() {
  if (!_ignoreSize && _label) _label->setDimensions(getContentSize().width, getContentSize().height);
}

// ---- keyboard ----

bool TextField::isAttachedWithIME() const { return ImeDispatcher::getInstance()._attached == this; }

void TextField::attachWithIME() {
  ImeDispatcher& ime = ImeDispatcher::getInstance();
  if (ime._attached == this) return;
  // The previous field is detached, and its listener told, before this one takes the pointer.
  if (ime._attached) ime._attached->detachWithIME();
  ime._attached = this;
  report(EventType::AttachWithIme);
}

void TextField::detachWithIME() {
  ImeDispatcher& ime = ImeDispatcher::getInstance();
  if (ime._attached != this) return;
  // Cleared before the report, so a listener that asks already sees the field as detached.
  ime._attached = nullptr;
  report(EventType::DetachWithIme);
}

void TextField::insertText(const std::string& text) {
  std::u32string typed = Utf8::decode(text);
  if (_maxLengthEnabled) {
    const size_t have = Utf8::length(_text);
    // The comparison keeps the unsigned subtraction from wrapping when the text is already longer
    // than the limit. With a maximum of 5 and 3 characters held, room is 2, so an insertion of 4
    // keeps its first 2.
    const size_t room = have >= static_cast<size_t>(_maxLength) ? 0 : static_cast<size_t>(_maxLength) - have;
    if (typed.size() > room) typed.resize(room);
  }
  if (typed.empty()) return;
  _text += Utf8::encode(typed);
  showText();
  report(EventType::InsertText);
}

// Works on decoded characters, so a multi-byte character goes as a whole; empty text reports
// nothing.
void TextField::deleteBackward() {
  std::u32string chars = Utf8::decode(_text);
  if (chars.empty()) return;
  chars.pop_back();
  _text = Utf8::encode(chars);
  showText();
  report(EventType::DeleteBackward);
}

void TextField::report(EventType type) {
  if (!_callback) return;
  // The listener may release the field or replace its own callback, so both the field and a copy
  // of the callback are held until the call returns.
  RefPtr<Widget> keep(this);
  EventCallback callback = _callback;
  callback(this, type);
}

void TextField::releaseUpEvent() {
  // Handlers run by the base class may drop the last outside reference, and attachWithIME still
  // needs the field afterwards.
  RefPtr<Widget> keep(this);
  Widget::releaseUpEvent();
  attachWithIME();
}

// ---- drawing and cloning ----

void TextField::draw(DrawVisitor& visitor, const Transform2D& world) {
  // The colour is chosen at each draw, so the colour setters only need to store their value.
  _label->setTextColor(_text.empty() ? _placeholderColor : _textColor);
  _label->drawText(visitor, world, getDisplayedOpacity());
}

std::string TextField::describe() const { return "text=\"" + _text + "\" placeholder=\"" + _placeholder + "\""; }

Widget* TextField::createCloneInstance() const { return TextField::create(); }

void TextField::copySpecialProperties(const Widget* model) {
  const auto* field = dynamic_cast<const TextField*>(model);
  if (field == nullptr) return;
  _label->setSystemFontName(field->_label->getSystemFontName());
  _label->setSystemFontSize(field->_label->getSystemFontSize());
  _label->setAlignment(field->_label->getHorizontalAlignment(), field->_label->getVerticalAlignment());
  _label->setDimensions(field->_label->getDimensions().width, field->_label->getDimensions().height);
  _placeholder = field->_placeholder;
  _placeholderColor = field->_placeholderColor;
  _textColor = field->_textColor;
  _maxLengthEnabled = field->_maxLengthEnabled;
  _maxLength = field->_maxLength;
  _cursorEnabled = field->_cursorEnabled;
  _cursorPosition = field->_cursorPosition;
  _callback = field->_callback;
  // Assigned directly, so the model's text is taken as it is, without the length limit or an
  // event. showText comes last because it needs the text, placeholder and font already in place.
  _text = field->_text;
  showText();
}

}  // namespace platform
