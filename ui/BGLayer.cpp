/*
 * Puts one picture at the centre of the visible area, and still succeeds without it, so the caller
 * gets a layer either way.
 */
#include "ui/BGLayer.h"

#include "platform/Director.h"
#include "platform/Sprite.h"

using platform::Point;
using platform::Size;

BGLayer* BGLayer::create() { return platform::createAndInit<BGLayer>(); }

bool BGLayer::init() {
  if (!Layer::init()) return false;
  // A missing picture is logged by the sprite; the layer then stays empty.
  platform::Sprite* picture = platform::Sprite::create("common/background.jpg");
  if (picture == nullptr) return true;
  const auto& director = platform::Director::getInstance();
  const Size visible = director.getVisibleSize();
  // The visible area may start away from zero, so its origin is added to half its size.
  const Point origin = director.getVisibleOrigin();
  picture->setAnchorPoint(Point(0.5f, 0.5f));
  picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  addChild(picture);
  return true;
}
