/*
 * Scales the layer by the smaller visible-to-design ratio and centres it in the visible area. The
 * design size comes from a virtual method called in init, so a subclass can override it.
 */
#include "ui/UILayer.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/Log.h"

using platform::Point;
using platform::Size;

bool UILayer::init() {
  if (!Layer::init()) return false;
  const auto& director = platform::Director::getInstance();
  const Size visible = director.getVisibleSize();
  const Point origin = director.getVisibleOrigin();
  const Size design = getDesignSize();
  const float scale = std::min(visible.width / design.width, visible.height / design.height);
  platform::Log::write("origin(%f,%f) vsize(%f,%f) dsize(%f,%f) scale(%f)", origin.x, origin.y, visible.width,
                       visible.height, design.width, design.height, scale);
  setScale(scale);
  setAnchorPoint(Point(0, 0));
  // Anchored at its lower left corner, the layer is shifted by half the spare space: 1080 x 2400
  // visible gives scale 1 and an offset of 240 upwards.
  setPosition(origin.x + (visible.width - design.width * scale) / 2,
              origin.y + (visible.height - design.height * scale) / 2);
  setContentSize(design);
  return true;
}

Size UILayer::getDesignSize() { return Size(1080, 1920); }
Point UILayer::getDesignOrigin() { return Point(0, 0); }
