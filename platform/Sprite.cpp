/*
 * Draws a rectangle of a texture as a node. The factories allocate a sprite and run an
 * initializer; those that take a picture lead to initWithTexture with a rectangle, which runs
 * init() before it stores the texture. Later changes of picture also pass through setTextureRect,
 * which sets the rectangle and the content size together. draw() packs this state into one quad
 * for the visitor.
 */
#include "platform/Sprite.h"

#include "platform/DrawVisitor.h"
#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"

namespace platform {

Sprite* Sprite::create() { return createAndInit<Sprite>(); }
Sprite* Sprite::create(const std::string& file) {
  Sprite* sprite = new (std::nothrow) Sprite();
  if (sprite == nullptr) return nullptr;
  if (!sprite->initWithFile(file)) {
    // Deleted directly, because the sprite joins the autorelease pool only after its initializer
    // succeeds.
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

namespace {
// Shared body of the factories below. They spell out the argument types because initWithTexture is
// overloaded, and the types pick the overload.
template <class... Args>
Sprite* made(bool (Sprite::*init)(Args...), Args... args) {
  Sprite* sprite = new (std::nothrow) Sprite();
  if (sprite == nullptr) return nullptr;
  if (!(sprite->*init)(args...)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}
}  // namespace

Sprite* Sprite::createWithTexture(Texture2D* texture) { return made<Texture2D*>(&Sprite::initWithTexture, texture); }
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return made<Texture2D*, const Rect&>(&Sprite::initWithTexture, texture, rect);
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return made<SpriteFrame*>(&Sprite::initWithSpriteFrame, frame);
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (frame == nullptr) {
    Log::write("Sprite: no sprite frame named %s", name.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(frame);
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Point(0.5f, 0.5f));
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance().addImage(file);
  if (texture == nullptr) {
    Log::write("Sprite: cannot make a sprite of %s", file.c_str());
    return false;
  }
  return initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture) {
  if (texture == nullptr) return false;
  return initWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  // The null check comes first, so a missing texture fails before the node is set up.
  if (texture == nullptr || !init()) return false;
  _texture = texture;
  setTextureRect(rect);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) return false;
  return initWithTexture(frame->getTexture(), frame->getRect());
}

bool Sprite::setTexture(const std::string& file) {
  // Loaded before anything is changed, so a failure leaves the current picture in place.
  Texture2D* texture = TextureCache::getInstance().addImage(file);
  if (texture == nullptr) {
    Log::write("Sprite: cannot load %s", file.c_str());
    return false;
  }
  setTexture(texture);
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  _texture = texture;
  // A null texture also resets the rectangle and the content size; draw() then emits nothing.
  setTextureRect(texture ? Rect(Point(), texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
  _rect = rect;
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) return;
  // Assigned directly, since setTexture would first select the whole texture instead of the
  // frame's part.
  _texture = frame->getTexture();
  setTextureRect(frame->getRect());
}

void Sprite::draw(DrawVisitor& visitor, const Transform2D& world) {
  if (!_texture) return;
  TextureQuad quad;
  quad.texture = _texture.get();
  quad.source = _rect;
  // The target uses the node's content size, so a size set apart from the rectangle stretches the
  // picture.
  quad.target = Rect(Point(), getContentSize());
  // The colour's alpha and the displayed opacity multiply on a scale of 255: 128 and 128 give 64,
  // with the fraction cut off.
  quad.color = Color(_color.r, _color.g, _color.b, static_cast<uint8_t>(_color.a * getDisplayedOpacity() / 255));
  quad.flipX = _flipX;
  quad.flipY = _flipY;
  visitor.drawTexture(world, quad);
}

std::string Sprite::describe() const {
  if (!_texture) return "texture=none";
  return "texture=" + _texture->getKey();
}

}  // namespace platform
