#pragma once

#include "platform/Rect.h"
#include "platform/RefCounted.h"
#include "platform/RefPtr.h"
#include "platform/Texture2D.h"

namespace platform {

// A named part of a texture (one picture of a sheet): the texture and the
// rectangle in pixels, origin at the picture's top-left corner.
class SpriteFrame : public RefCounted {
 public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  // The whole texture.
  static SpriteFrame* create(Texture2D* texture);
  bool init(Texture2D* texture, const Rect& rect);

  Texture2D* getTexture() const { return _texture.get(); }
  const Rect& getRect() const { return _rect; }

 private:
  RefPtr<Texture2D> _texture;
  Rect _rect;
};

}  // namespace platform
