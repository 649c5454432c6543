#pragma once

#include <string>

namespace platform {

class Image;
class Node;
class Texture2D;

// Captures a node into a picture, synchronously, so a popup built in the
// same handler can show it at once.
//
// The picture covers the node's local (0,0)-(content size) box, children and
// turned sublayers included, at `scale`: its size is the content size times
// the scale, rounded up. Without a renderer installed the picture is blank
// but has that true size; a renderer fills in the pixels.
class NodeCapture {
 public:
  // An image the caller owns (release it after use); null for a node
  // without size.
  static Image* captureNode(Node* node, float scale);
  // Captures into the texture cache under `key`, replacing what was there.
  static Texture2D* captureNodeToTextureCache(Node* node, float scale, const std::string& key);
};

}  // namespace platform
