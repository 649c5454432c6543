/*
 * Shows one texture as a widget: whole, in part or as a nine-slice. Loading finds the picture and
 * hands it to setTexture, which resets the source rectangle to the full picture and has the size
 * updated; draw turns texture, rectangle and content size into quads for the visitor. A
 * sub-rectangle must be set after the texture, since a new texture replaces it.
 */
#include "platform/ImageView.h"

#include "platform/DrawVisitor.h"
#include "platform/Log.h"
#include "platform/NineSlice.h"
#include "platform/TextureCache.h"

namespace platform {

ImageView* ImageView::create() { return createAndInit<ImageView>(); }
ImageView* ImageView::create(const std::string& path) { return createAndInit<ImageView>(path); }

ImageView* ImageView::createWithTextureKey(const std::string& key) {
  Texture2D* texture = TextureCache::getInstance().getTextureForKey(key);
  if (texture == nullptr) {
    Log::write("ImageView: no texture under %s", key.c_str());
    return nullptr;
  }
  ImageView* view = create();
  if (view) view->setTexture(texture);
  return view;
}

bool ImageView::init() {
  if (!Widget::init()) return false;
  // Adapting is the default, so the flag is set before the size is worked out.
  _ignoreSize = true;
  updateContentSize();
  return true;
}

bool ImageView::init(const std::string& path) {
  if (!init()) return false;
  loadTexture(path);
  return true;
}

bool ImageView::loadTexture(const std::string& path) {
  Texture2D* texture = findPicture(path);
  // Leaves before setTexture, so a failed load keeps the earlier picture and rectangle.
  if (texture == nullptr) return false;
  setTexture(texture);
  return true;
}

void ImageView::setTexture(Texture2D* texture) {
  _texture = texture;
  // A 64x32 texture gives a rectangle at the origin of 64x32, which getVirtualRendererSize then
  // reports; null gives an empty one.
  _rect = texture ? Rect(Point(), texture->getContentSize()) : Rect();
  updateContentSize();
}

void ImageView::setTextureRect(const Rect& rect) {
  _rect = rect;
  updateContentSize();
}

// Turning this off does not switch adaptation back on.
void ImageView::setScale9Enabled(bool enabled) {
  _scale9 = enabled;
  // A nine-slice picture exists to be stretched over a size of its own.
  if (enabled) ignoreContentAdaptWithSize(false);
}

void ImageView::draw(DrawVisitor& visitor, const Transform2D& world) {
  if (!_texture) return;
  const Color tint(255, 255, 255, getDisplayedOpacity());
  if (_scale9) {
    // The patches are cut by the cap insets from the texture; the source rectangle is not passed,
    // so it plays no part in this mode.
    for (TextureQuad quad : NineSlice::patches(_texture.get(), _capInsets, getContentSize(), tint)) {
      quad.flipX = isFlippedX();
      quad.flipY = isFlippedY();
      visitor.drawTexture(world, quad);
    }
    return;
  }
  TextureQuad quad;
  quad.texture = _texture.get();
  // The source is stretched over the content size: a 64x32 part in a 128x32 widget is drawn twice
  // as wide.
  quad.source = _rect;
  quad.target = Rect(Point(), getContentSize());
  quad.color = tint;
  quad.flipX = isFlippedX();
  quad.flipY = isFlippedY();
  visitor.drawTexture(world, quad);
}

std::string ImageView::describe() const { return _texture ? "texture=" + _texture->getKey() : "texture=none"; }

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model) {
  const auto* view = dynamic_cast<const ImageView*>(model);
  // A model of another widget type, or null, leaves this view as it is.
  if (view == nullptr) return;
  // Assigned directly, because setTexture would reset the rectangle to the full picture. The clone
  // shares the texture and does not copy it.
  _texture = view->_texture;
  _rect = view->_rect;
  _scale9 = view->_scale9;
  _capInsets = view->_capInsets;
}

}  // namespace platform
