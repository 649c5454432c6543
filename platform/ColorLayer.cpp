/*
 * Fills the layer's content area with a colour that is kept in two parts: RGB in _color and alpha
 * in the node's opacity. The shorter init overloads supply defaults and end in the one with a
 * size, which sets both. getColor joins the parts again, while draw takes the displayed opacity
 * instead.
 */
#include "platform/ColorLayer.h"

#include <cstdio>

#include "platform/Director.h"
#include "platform/DrawVisitor.h"

namespace platform {

ColorLayer* ColorLayer::create(const Color& color) { return createAndInit<ColorLayer>(color); }

ColorLayer* ColorLayer::create(const Color& color, float width, float height) {
  return createAndInit<ColorLayer>(color, width, height);
}

bool ColorLayer::init() { return init(Color(0, 0, 0, 0)); }

bool ColorLayer::init(const Color& color) {
  const Size win = Director::getInstance().getWinSize();
  return init(color, win.width, win.height);
}

bool ColorLayer::init(const Color& color, float width, float height) {
  if (!Layer::init()) return false;
  setColor(color);
  setContentSize(Size(width, height));
  return true;
}

void ColorLayer::setColor(const Color& color) {
  // Color(10, 20, 30, 128) is kept as (10, 20, 30, 255) with opacity 128, so alpha is not applied
  // twice.
  _color = Color(color.r, color.g, color.b, 255);
  setOpacity(color.a);
}

Color ColorLayer::getColor() const { return Color(_color.r, _color.g, _color.b, getOpacity()); }

void ColorLayer::draw(DrawVisitor& visitor, const Transform2D& world) {
  visitor.drawSolidRect(world, getContentSize(), Color(_color.r, _color.g, _color.b, getDisplayedOpacity()));
}

std::string ColorLayer::describe() const {
  char text[48];
  std::snprintf(text, sizeof text, "color=(%d,%d,%d,%d)", _color.r, _color.g, _color.b, getOpacity());
  return text;
}

}  // namespace platform
