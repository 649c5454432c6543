/*
 * Draws one of three pictures and an optional title under a common zoom. The press-state hooks
 * only record the state and the scale; shownTexture() then picks the picture from the state each
 * time it is needed, and draw() applies the scale. The content size depends on the normal picture
 * or, without one, on the title, so setters that can alter either call updateContentSize(), and
 * onSizeChanged() centres the title again.
 */
#include "platform/Button.h"

#include "platform/DrawVisitor.h"

namespace platform {

Button* Button::create() { return createAndInit<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  return createAndInit<Button>(normal, pressed, disabled);
}

bool Button::init() {
  if (!Widget::init()) return false;
  _ignoreSize = true;
  setTouchEnabled(true);
  updateContentSize();
  return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  if (!init()) return false;
  loadTextures(normal, pressed, disabled);
  return true;
}

// The results are ignored: a path that fails keeps its old picture, and the other two are still
// loaded.
void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

namespace {
bool loadInto(RefPtr<Texture2D>& slot, const std::string& path, Texture2D* (*find)(const std::string&)) {
  if (path.empty()) {
    slot.reset();
    return true;
  }
  // Looked up before the slot is touched, so a failed path leaves the old picture in place.
  Texture2D* texture = find(path);
  if (texture == nullptr) return false;
  slot = texture;
  return true;
}
}  // namespace

// The only loader that updates the size, because getVirtualRendererSize() ignores the pressed and
// disabled pictures.
bool Button::loadTextureNormal(const std::string& path) {
  const bool ok = loadInto(_normal, path, &Widget::findPicture);
  updateContentSize();
  return ok;
}

bool Button::loadTexturePressed(const std::string& path) { return loadInto(_pressed, path, &Widget::findPicture); }
bool Button::loadTextureDisabled(const std::string& path) { return loadInto(_disabled, path, &Widget::findPicture); }

// ---- title ----

Label* Button::getTitleLabel() {
  // Every title setter comes through here, so even setting a colour creates an empty label; the
  // getters do not create one.
  if (!_title) {
    _title = Label::createWithSystemFont("", "", 12, Size(), TextHAlignment::Center, TextVAlignment::Center);
    placeTitle();
  }
  return _title.get();
}

void Button::placeTitle() {
  if (!_title) return;
  const Size size = getContentSize();
  _title->setAnchorPoint(Point(0.5f, 0.5f));
  // The anchor is the label's middle, so a button of 200 by 80 puts it at (100, 40).
  _title->setPosition(size.width / 2, size.height / 2);
}

void Button::setTitleText(const std::string& text) {
  getTitleLabel()->setString(text);
  updateContentSize();
}

std::string Button::getTitleText() const { return _title ? _title->getString() : std::string(); }

void Button::setTitleFontSize(float size) {
  getTitleLabel()->setSystemFontSize(size);
  updateContentSize();
}

// The 12 must match the size getTitleLabel() creates the label with, or the answer would change on
// first use.
float Button::getTitleFontSize() const { return _title ? _title->getSystemFontSize() : 12; }

void Button::setTitleFontName(const std::string& name) {
  getTitleLabel()->setSystemFontName(name);
  updateContentSize();
}

void Button::setTitleColor(const Color& color) { getTitleLabel()->setTextColor(color); }
Color Button::getTitleColor() const { return _title ? _title->getTextColor() : Color(); }
void Button::setTitleAlignment(TextHAlignment h) { getTitleLabel()->setHorizontalAlignment(h); }
void Button::setTitleAlignment(TextHAlignment h, TextVAlignment v) { getTitleLabel()->setAlignment(h, v); }

Size Button::getVirtualRendererSize() const {
  if (_normal) return _normal->getContentSize();
  return _title ? _title->getContentSize() : Size();
}

void Button::onSizeChanged() { placeTitle(); }

// ---- states ----

void Button::onPressStateChangedToNormal() {
  _state = State::Normal;
  _rendererScale = 1;
}

// With the default zoom scale of 0.1, a pressed picture is drawn at 1, or at 1.1 when the pressed
// action is enabled. Without a pressed picture the scale is 1.1 whatever that setting says, as the
// zoom is then the only feedback.
void Button::onPressStateChangedToPressed() {
  _state = State::Pressed;
  if (_pressed) _rendererScale = _pressedActionEnabled ? 1 + _zoomScale : 1;
  else _rendererScale = 1 + _zoomScale;
}

void Button::onPressStateChangedToDisabled() {
  _state = State::Disabled;
  _rendererScale = 1;
}

Texture2D* Button::shownTexture() const {
  if (_state == State::Pressed && _pressed) return _pressed.get();
  if (_state == State::Disabled && _disabled) return _disabled.get();
  return _normal.get();
}

Button::Picture Button::getShownPicture() const {
  const Texture2D* shown = shownTexture();
  if (shown == nullptr) return Picture::None;
  // The state is tested as well as the pointer, since one texture may fill several slots: if
  // normal and pressed share it, an unpressed button still reports Normal.
  if (shown == _pressed.get() && _state == State::Pressed) return Picture::Pressed;
  if (shown == _disabled.get() && _state == State::Disabled) return Picture::Disabled;
  return Picture::Normal;
}

bool Button::isGreyed() const { return _state == State::Disabled && !_disabled; }

void Button::draw(DrawVisitor& visitor, const Transform2D& world) {
  // For a width of 100 at scale 1.1, the left edge goes from 0 to -50, then -55, and ends at -5;
  // the right edge ends at 105, so the growth is equal on both sides.
  const Size size = getContentSize();
  // The zoom scales pictures and title about the button's centre.
  const Transform2D zoomed = world * Transform2D::translation(size.width / 2, size.height / 2) *
                             Transform2D::scaling(_rendererScale, _rendererScale) *
                             Transform2D::translation(-size.width / 2, -size.height / 2);
  if (Texture2D* texture = shownTexture()) {
    TextureQuad quad;
    quad.texture = texture;
    quad.source = Rect(Point(), texture->getContentSize());
    // The whole texture is stretched over the content size, whatever its own size is.
    quad.target = Rect(Point(), size);
    quad.color = Color(255, 255, 255, getDisplayedOpacity());
    quad.flipX = isFlippedX();
    quad.flipY = isFlippedY();
    quad.greyed = isGreyed();
    visitor.drawTexture(zoomed, quad);
  }
  // The label is drawn from here with its own transform inside the zoomed space. It follows the
  // zoom and the opacity, but greying and flipping belong to the picture's quad and do not reach
  // it.
  if (_title) _title->drawText(visitor, zoomed * _title->getNodeToParentTransform(), getDisplayedOpacity());
}

std::string Button::describe() const { return "title=\"" + getTitleText() + "\""; }

// ---- cloning ----

Widget* Button::createCloneInstance() const { return Button::create(); }

// Pictures are shared by reference, while the title is rebuilt in this button's own label, so
// later title changes on one button do not show on the other. A model without a title leaves this
// one's title alone.
void Button::copySpecialProperties(const Widget* model) {
  const auto* button = dynamic_cast<const Button*>(model);
  if (button == nullptr) return;
  _normal = button->_normal;
  _pressed = button->_pressed;
  _disabled = button->_disabled;
  _zoomScale = button->_zoomScale;
  _pressedActionEnabled = button->_pressedActionEnabled;
  if (button->_title) {
    const Label& from = *button->_title;
    Label* title = getTitleLabel();
    title->setSystemFontName(from.getSystemFontName());
    title->setSystemFontSize(from.getSystemFontSize());
    title->setTextColor(from.getTextColor());
    title->setAlignment(from.getHorizontalAlignment(), from.getVerticalAlignment());
    title->setDimensions(from.getDimensions().width, from.getDimensions().height);
    title->setString(from.getString());
  }
}

}  // namespace platform
