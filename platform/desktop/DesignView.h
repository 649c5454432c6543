#pragma once

#include "platform/Point.h"
#include "platform/Rect.h"
#include "platform/Size.h"
#include "platform/Transform2D.h"

namespace platform {

// How the game's frame lies on a window: the part of the design area that
// shows (the director's visible rectangle) scaled by the smaller of the two
// window-to-frame ratios so all of it shows, centred, with bars where the
// window's shape differs (letterboxed). Window pixels have their origin at
// the top-left corner, y down; design coordinates have theirs at the lower
// left, y up.
class DesignView {
 public:
  DesignView() = default;
  // The whole design area shows.
  DesignView(const Size& design, const Size& window) : DesignView(Rect(Point(0, 0), design), window) {}
  DesignView(const Rect& shown, const Size& window);

  float getScale() const { return _scale; }
  const Size& getWindowSize() const { return _window; }
  // Where the frame is on the window, in pixels (y down); nothing of the
  // game is drawn outside it.
  const Rect& getFrameRect() const { return _frame; }
  // Design (world) coordinates to window pixels, and back.
  const Transform2D& designToWindow() const { return _toWindow; }
  Point toWindow(const Point& design) const { return _toWindow.apply(design); }
  Point toDesign(const Point& window) const { return _toDesign.apply(window); }

 private:
  Size _window;
  Rect _frame;
  float _scale = 1;
  Transform2D _toWindow;
  Transform2D _toDesign;
};

}  // namespace platform
