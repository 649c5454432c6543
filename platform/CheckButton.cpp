/*
 * Loads the pictures of a two-state button and draws them in two layers, background first and mark
 * second. The init overloads narrow down to the one without arguments and then hand all five paths
 * to loadTextures. draw chooses a variant for each layer from the enabled and selected flags at
 * the moment of the call, so changing a flag needs no texture work. The size comes from the plain
 * background, or from the plain cross when there is no background.
 */
#include "platform/CheckButton.h"

#include "platform/DrawVisitor.h"

namespace platform {

bool CheckButton::init() {
  if (!Widget::init()) return false;
  _ignoreSize = true;
  setTouchEnabled(true);
  updateContentSize();
  return true;
}

bool CheckButton::init(const std::string& background, const std::string& cross) {
  return init(background, "", cross, "", "");
}

bool CheckButton::init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                       const std::string& backgroundDisabled, const std::string& crossDisabled) {
  if (!init()) return false;
  loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled);
  return true;
}

void CheckButton::loadTextures(const std::string& background, const std::string& backgroundSelected,
                               const std::string& cross, const std::string& backgroundDisabled,
                               const std::string& crossDisabled) {
  loadTextureBackGround(background);
  // The three variants are stored unchecked, so a path that finds no picture clears that variant
  // and draw falls back to the plain one.
  _backgroundSelected = findPicture(backgroundSelected);
  loadTextureFrontCross(cross);
  _backgroundDisabled = findPicture(backgroundDisabled);
  _crossDisabled = findPicture(crossDisabled);
}

bool CheckButton::loadTextureBackGround(const std::string& path) {
  Texture2D* texture = findPicture(path);
  // A non-empty path that finds nothing keeps the current background and reports failure. An empty
  // path passes, and the lookup's result is stored even if null.
  if (texture == nullptr && !path.empty()) return false;
  _background = texture;
  updateContentSize();
  return true;
}

bool CheckButton::loadTextureFrontCross(const std::string& path) {
  Texture2D* texture = findPicture(path);
  if (texture == nullptr && !path.empty()) return false;
  _cross = texture;
  return true;
}

Size CheckButton::getVirtualRendererSize() const {
  if (_background) return _background->getContentSize();
  return _cross ? _cross->getContentSize() : Size();
}

void CheckButton::draw(DrawVisitor& visitor, const Transform2D& world) {
  const Size size = getContentSize();
  const Color tint(255, 255, 255, getDisplayedOpacity());
  auto drawPicture = [&](const Texture2D* texture) {
    if (texture == nullptr) return;
    // A picture 40 wide on a button 100 wide starts at x = (100 - 40) / 2 = 30; one wider than the
    // button starts below 0 and overhangs both sides equally.
    const Size picture = texture->getContentSize();
    TextureQuad quad;
    quad.texture = texture;
    quad.source = Rect(Point(), picture);
    // Centred, so a mark smaller than the box sits in its middle.
    quad.target =
        Rect((size.width - picture.width) / 2, (size.height - picture.height) / 2, picture.width, picture.height);
    quad.color = tint;
    visitor.drawTexture(world, quad);
  };
  const bool disabled = !isEnabled();
  const Texture2D* background = _background.get();
  // Disabled is tested before selected, but a disabled button without a disabled background can
  // still show the selected one.
  if (disabled && _backgroundDisabled) background = _backgroundDisabled.get();
  else if (_selected && _backgroundSelected) background = _backgroundSelected.get();
  drawPicture(background);
  if (_selected) drawPicture(disabled && _crossDisabled ? _crossDisabled.get() : _cross.get());
}

void CheckButton::copySpecialProperties(const Widget* model) {
  const auto* button = dynamic_cast<const CheckButton*>(model);
  // A model of another type, or null, changes nothing here.
  if (button == nullptr) return;
  _background = button->_background;
  _backgroundSelected = button->_backgroundSelected;
  _cross = button->_cross;
  _backgroundDisabled = button->_backgroundDisabled;
  _crossDisabled = button->_crossDisabled;
  _selected = button->_selected;
}

}  // namespace platform
