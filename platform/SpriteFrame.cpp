/*
 * Builds frames whose rectangle is checked against the texture before anything is stored.
 */
#include "platform/SpriteFrame.h"

namespace platform {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  return createAndInit<SpriteFrame>(texture, rect);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture) {
  // Checked here because the size is read before init() could refuse a null texture.
  if (texture == nullptr) return nullptr;
  return create(texture, Rect(Point(), texture->getContentSize()));
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect) {
  if (texture == nullptr) return false;
  // The rectangle must lie on the picture.
  const Rect whole(Point(), texture->getContentSize());
  // Touching the edge is allowed: on a 64 by 64 texture, a 32 by 32 rectangle fits at x 32 but not
  // at x 33.
  if (rect.size.width <= 0 || rect.size.height <= 0 || rect.getMinX() < 0 || rect.getMinY() < 0 ||
      rect.getMaxX() > whole.getMaxX() || rect.getMaxY() > whole.getMaxY())
    return false;
  _texture = texture;
  _rect = rect;
  return true;
}

}  // namespace platform
