#pragma once

#include "platform/Point.h"
#include "platform/Size.h"
#include "platform/Transform2D.h"

namespace platform {

// How the design area lies on a window: scaled by the larger of the two
// window-to-design ratios so it fills the window, centred, with what
// overflows cut off (the director's visible rectangle is the part that shows).
// Window pixels have their origin at the top-left corner, y down; design
// coordinates have theirs at the lower left, y up.
class DesignView {
 public:
  DesignView() = default;
  DesignView(const Size& design, const Size& window);

  float getScale() const { return _scale; }
  const Size& getWindowSize() const { return _window; }
  // Design (world) coordinates to window pixels, and back.
  const Transform2D& designToWindow() const { return _toWindow; }
  Point toWindow(const Point& design) const { return _toWindow.apply(design); }
  Point toDesign(const Point& window) const { return _toDesign.apply(window); }

 private:
  Size _design;
  Size _window;
  float _scale = 1;
  Transform2D _toWindow;
  Transform2D _toDesign;
};

}  // namespace platform
