/*
 * Fits the shown design area into the window at one uniform scale, centred, and derives the maps
 * both ways.
 */
#include "platform/desktop/DesignView.h"

#include <algorithm>

namespace platform {

DesignView::DesignView(const Rect& shown, const Size& window) : _window(window), _frame(Point(0, 0), window) {
  const Size& size = shown.size;
  // With an empty area or window, the frame stays the whole window.
  if (size.width <= 0 || size.height <= 0 || window.width <= 0 || window.height <= 0) return;
  _scale = std::min(window.width / size.width, window.height / size.height);
  // The frame's centre sits on the window centre.
  const float cx = shown.origin.x + size.width / 2;
  const float cy = shown.origin.y + size.height / 2;
  _toWindow.a = _scale;
  // Negative because design y runs up and window y down: a 100x100 area at the origin in a 200x300
  // window gets scale 2, and (0, 0) maps to (0, 250).
  _toWindow.d = -_scale;
  _toWindow.tx = window.width / 2 - cx * _scale;
  _toWindow.ty = window.height / 2 + cy * _scale;
  _toDesign = _toWindow.inverse();
  const float width = size.width * _scale;
  const float height = size.height * _scale;
  _frame = Rect((window.width - width) / 2, (window.height - height) / 2, width, height);
}

}  // namespace platform
