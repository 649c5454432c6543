#pragma once

namespace platform {

class Image;
class Node;

// What a display backend offers beyond drawing the scene (which it does as a
// DrawVisitor): drawing a node off screen into a picture, for captures. The
// headless core has none installed, so captures stay blank; the desktop
// backend installs itself at start-up and removes itself before it goes.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws the node's subtree, its local (0,0)-(content size) box scaled by
  // `scale`, into the image (already of that size). False leaves it blank.
  virtual bool renderNodeToImage(Node& node, float scale, Image& image) = 0;

  // Not owned; null removes it. Main thread only.
  static void install(Renderer* renderer);
  static Renderer* installed();
};

}  // namespace platform
