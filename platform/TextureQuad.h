#pragma once

#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Size.h"

namespace platform {

class Texture2D;

// One textured rectangle for the renderer: the `source` part of the texture
// (in pixels, origin at the picture's top-left corner, y down, as image rows
// are stored) drawn over the local rectangle `target` (y up). The colour
// multiplies the pixels; its alpha is the displayed opacity. Greyed draws
// the picture desaturated (a disabled button without a disabled picture).
struct TextureQuad {
  const Texture2D* texture = nullptr;
  Rect source;
  Rect target;
  Color color;
  bool flipX = false;
  bool flipY = false;
  bool greyed = false;
};

}  // namespace platform
