#pragma once

#include <string>

#include "platform/Widget.h"

namespace platform {

// A picture widget. It adapts to its picture by default: the content size is
// the picture's (or the sub-rectangle's) size. With adaptation off it
// stretches the picture over the size set, or draws it as a nine-slice.
//
// A path goes through the texture cache, so a cache key (a capture) works
// too. A picture that cannot be loaded leaves the widget without one (and
// its size unchanged) and is logged; the widget itself is still made.
class ImageView : public Widget {
 public:
  static ImageView* create();
  static ImageView* create(const std::string& path);
  // Null when no texture is cached under the key, so a caller can leave the
  // picture out.
  static ImageView* createWithTextureKey(const std::string& key);
  bool init() override;
  bool init(const std::string& path);

  bool loadTexture(const std::string& path);
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return _texture.get(); }
  // The part of the picture shown, in pixels from its top-left corner.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return _rect; }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return _scale9; }
  void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
  const Rect& getCapInsets() const { return _capInsets; }

  Size getVirtualRendererSize() const override { return _rect.size; }
  void draw(DrawVisitor& visitor, const Transform2D& world) override;
  std::string describe() const override;

 protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

 private:
  RefPtr<Texture2D> _texture;
  Rect _rect;
  bool _scale9 = false;
  Rect _capInsets;
};

}  // namespace platform
