#pragma once

#include <string>

#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"
#include "platform/Texture2D.h"

namespace platform {

// A picture on stage, anchored at its centre. Its content size is the size
// of the part of the texture it shows.
//
// Made from a file (through the texture cache, so a cache key works too),
// a texture, a texture and a rectangle, a sprite frame or a frame's name.
// A missing or damaged picture makes the initializer fail with a logged
// error, so the factory returns null; only the renderer could draw a
// placeholder, and the headless core has none.
class Sprite : public Node {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);

  bool init() override;
  bool initWithFile(const std::string& file);
  bool initWithTexture(Texture2D* texture);
  bool initWithTexture(Texture2D* texture, const Rect& rect);
  bool initWithSpriteFrame(SpriteFrame* frame);

  // Changes the picture; false (picture unchanged, logged) when it cannot be
  // loaded. The rectangle becomes the whole picture.
  bool setTexture(const std::string& file);
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return _texture.get(); }
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return _rect; }
  void setSpriteFrame(SpriteFrame* frame);

  void setFlippedX(bool flipped) { _flipX = flipped; }
  bool isFlippedX() const { return _flipX; }
  void setFlippedY(bool flipped) { _flipY = flipped; }
  bool isFlippedY() const { return _flipY; }
  // Multiplies the picture's colour (white leaves it as it is).
  void setColor(const Color& color) { _color = color; }
  const Color& getColor() const { return _color; }

  void draw(DrawVisitor& visitor, const Transform2D& world) override;
  std::string describe() const override;

 private:
  RefPtr<Texture2D> _texture;
  Rect _rect;
  bool _flipX = false;
  bool _flipY = false;
  Color _color;
};

}  // namespace platform
