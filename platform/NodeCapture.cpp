/*
 * Sizes a blank image from the node's content size and scale, then lets the installed renderer
 * paint into it. The cache variant builds on the plain capture and passes its null result straight
 * on.
 */
#include "platform/NodeCapture.h"

#include <cmath>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/TextureCache.h"

namespace platform {

Image* NodeCapture::captureNode(Node* node, float scale) {
  if (node == nullptr || scale <= 0) return nullptr;
  const Size size = node->getContentSize();
  // The small subtraction absorbs float noise: 110.0001 gives 110 pixels, while 110.4 still gives
  // 111.
  const int width = static_cast<int>(std::ceil(size.width * scale - 1e-3f));
  const int height = static_cast<int>(std::ceil(size.height * scale - 1e-3f));
  Image* image = Image::createBlank(width, height);
  if (image == nullptr) {
    Log::write("NodeCapture: nothing to capture (%dx%d)", width, height);
    return nullptr;
  }
  if (Renderer* renderer = Renderer::installed()) renderer->renderNodeToImage(*node, scale, *image);
  return image;
}

Texture2D* NodeCapture::captureNodeToTextureCache(Node* node, float scale, const std::string& key) {
  Image* image = captureNode(node, scale);
  if (image == nullptr) return nullptr;
  Texture2D* texture = TextureCache::getInstance().addImage(image, key);
  // captureNode handed over a reference, which is given up whatever addImage returned.
  image->release();
  return texture;
}

}  // namespace platform
