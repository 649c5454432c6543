/*
 * Builds an autoreleased texture around an Image and refuses a null one, so the size getters can
 * use _image without a check.
 */
#include "platform/Texture2D.h"

namespace platform {

Texture2D* Texture2D::create(Image* image) {
  Texture2D* texture = new (std::nothrow) Texture2D();
  if (texture == nullptr) return nullptr;
  if (!texture->init(image)) {
    delete texture;
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

bool Texture2D::init(Image* image) {
  if (image == nullptr) return false;
  _image = image;
  return true;
}

}  // namespace platform
