/*
 * Cuts a picture into up to nine quads that fill a target size. The cap insets are first made
 * usable, then split works out four edges per axis in the picture and in the target, and patches
 * pairs the columns and rows into quads.
 */
#include "platform/NineSlice.h"

#include <algorithm>

#include "platform/Texture2D.h"

namespace platform {

Rect NineSlice::effectiveInsets(const Size& picture, const Rect& capInsets) {
  if (capInsets.size.width <= 0 || capInsets.size.height <= 0)
    return Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
  const float x = std::clamp(capInsets.origin.x, 0.0f, picture.width);
  const float y = std::clamp(capInsets.origin.y, 0.0f, picture.height);
  // Trims what runs past the far edge: in a picture 360 wide, x 300 and width 228 leave a width of
  // 60.
  const float w = std::min(capInsets.size.width, picture.width - x);
  const float h = std::min(capInsets.size.height, picture.height - y);
  return Rect(x, y, w, h);
}

namespace {

// Splits one axis: source edges (picture) and target edges (local space).
struct Axis {
  float src[4];
  float dst[4];
};

Axis split(float picture, float capStart, float capLength, float target) {
  const float before = capStart;
  const float after = picture - capStart - capLength;
  float scale = 1;
  // Caps of 66 and 66 in a target of 100 are scaled to 50 each, so both inner edges meet at 50 and
  // no middle remains. In a target of 500 they keep their size and the middle gets 368.
  if (before + after > target && before + after > 0) scale = target / (before + after);
  Axis a{};
  a.src[0] = 0;
  a.src[1] = before;
  a.src[2] = capStart + capLength;
  a.src[3] = picture;
  a.dst[0] = 0;
  a.dst[1] = before * scale;
  a.dst[2] = target - after * scale;
  a.dst[3] = target;
  return a;
}

}  // namespace

std::vector<TextureQuad> NineSlice::patches(const Texture2D* texture, const Rect& capInsets, const Size& target,
                                            const Color& color) {
  std::vector<TextureQuad> out;
  if (texture == nullptr) return out;
  const Size picture = texture->getContentSize();
  const Rect caps = effectiveInsets(picture, capInsets);
  const Axis xs = split(picture.width, caps.origin.x, caps.size.width, target.width);
  // Picture rows run top-down, local y runs up: row 0 of the picture is the
  // top band of the target.
  const Axis ys = split(picture.height, caps.origin.y, caps.size.height, target.height);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const float dw = xs.dst[col + 1] - xs.dst[col];
      const float dh = ys.dst[row + 1] - ys.dst[row];
      const float sw = xs.src[col + 1] - xs.src[col];
      const float sh = ys.src[row + 1] - ys.src[row];
      if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) continue;
      TextureQuad quad;
      quad.texture = texture;
      quad.color = color;
      quad.source = Rect(xs.src[col], ys.src[row], sw, sh);
      // Flips the row: in a target 200 high, a top band of 66 starts at y 134.
      quad.target = Rect(xs.dst[col], target.height - ys.dst[row + 1], dw, dh);
      out.push_back(quad);
    }
  }
  return out;
}

}  // namespace platform
