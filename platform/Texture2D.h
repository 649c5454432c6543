#pragma once

#include <memory>
#include <string>

#include "platform/Image.h"
#include "platform/RefCounted.h"
#include "platform/RefPtr.h"
#include "platform/Size.h"

namespace platform {

// A picture as drawn: the image (pixels decoded lazily) and its size in
// pixels, which is also its size in design units. The renderer may hang its
// uploaded copy on the texture (an opaque handle it alone understands).
class Texture2D : public RefCounted {
 public:
  // Autoreleased, like every factory product of the main thread.
  static Texture2D* create(Image* image);

  Image* getImage() const { return _image.get(); }
  int getPixelsWide() const { return _image->getWidth(); }
  int getPixelsHigh() const { return _image->getHeight(); }
  Size getContentSize() const { return Size(static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh())); }
  // The cache key it is stored under, "" when it is in no cache.
  const std::string& getKey() const { return _key; }

  void setBackendHandle(std::shared_ptr<void> handle) { _backend = std::move(handle); }
  const std::shared_ptr<void>& getBackendHandle() const { return _backend; }

 private:
  friend class TextureCache;
  Texture2D() = default;
  bool init(Image* image);

  RefPtr<Image> _image;
  std::string _key;
  std::shared_ptr<void> _backend;
};

}  // namespace platform
