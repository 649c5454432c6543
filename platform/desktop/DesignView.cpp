#include "platform/desktop/DesignView.h"

#include <algorithm>

namespace platform {

DesignView::DesignView(const Size& design, const Size& window) : _design(design), _window(window) {
  if (design.width <= 0 || design.height <= 0 || window.width <= 0 || window.height <= 0) return;
  _scale = std::max(window.width / design.width, window.height / design.height);
  // The design centre sits on the window centre.
  const float cx = design.width / 2;
  const float cy = design.height / 2;
  _toWindow.a = _scale;
  _toWindow.d = -_scale;
  _toWindow.tx = window.width / 2 - cx * _scale;
  _toWindow.ty = window.height / 2 + cy * _scale;
  _toDesign = _toWindow.inverse();
}

}  // namespace platform
