#pragma once

#include <vector>

#include "platform/Rect.h"
#include "platform/Size.h"
#include "platform/TextureQuad.h"

namespace platform {

class Texture2D;

// Nine-slice geometry: a picture cut by its cap insets into corners that keep
// their size, edges that stretch along one axis and a centre that stretches
// along both, laid over a target size.
//
// The cap insets are the stretchable centre rectangle in the picture's pixels
// (x from the left edge, y from the top edge, width, height), so insets
// (66,66,228,128) of a 360x260 picture leave corners of 66x66. An empty
// rectangle means the middle third. A target smaller than the two corners
// together shrinks the corners in proportion and drops the middle.
class NineSlice {
 public:
  // The rectangle actually used: the given one clipped to the picture, or
  // the middle third when it is empty.
  static Rect effectiveInsets(const Size& picture, const Rect& capInsets);
  // The patches in draw order (top row first, left to right), without the
  // empty ones; colour and texture as given.
  static std::vector<TextureQuad> patches(const Texture2D* texture, const Rect& capInsets, const Size& target,
                                          const Color& color);
};

}  // namespace platform
