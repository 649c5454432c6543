/*
 * Keeps textures in a map, keyed by full path or by a caller's own key, and loads pictures at once
 * or through a worker. The worker only reads and decodes; looking up and storing happen in
 * functions posted to the main thread, so the map needs no lock. A texture's _key mirrors its
 * place in the map and is cleared whenever it leaves.
 */
#include "platform/TextureCache.h"

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace platform {

namespace {

// Reads and checks a picture; an owned reference or null. Runs on any thread.
Image* readImage(const std::string& path) {
  DataBlock data = FileUtils::getInstance()->getDataFromFile(path);
  if (data.isNull()) {
    Log::write("TextureCache: cannot read picture %s", path.c_str());
    return nullptr;
  }
  const unsigned char* bytes = data.getBytes();
  Image* image = Image::createWithImageData(std::vector<uint8_t>(bytes, bytes + data.getSize()));
  if (image == nullptr) Log::write("TextureCache: %s is not a PNG or JPEG picture", path.c_str());
  return image;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
  // The director is made first so it outlives the cache: the loader's last
  // answers are posted to its scheduler.
  Director::getInstance();
  static TextureCache cache;
  return cache;
}

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() { _loader.waitUntilIdle(); }

// Falls back to the path as given when no file is found for it.
std::string TextureCache::keyForPath(const std::string& path) const {
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  return full.empty() ? path : full;
}

// The key is tried as given first, which finds pictures stored under a caller's own key without a
// file lookup. Only then is it resolved to a full path, and an unchanged result is not searched
// twice.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = _textures.find(key);
  if (it != _textures.end()) return it->second.get();
  const std::string full = FileUtils::getInstance()->fullPathForFilename(key);
  if (full.empty() || full == key) return nullptr;
  it = _textures.find(full);
  return it == _textures.end() ? nullptr : it->second.get();
}

Texture2D* TextureCache::store(Image* image, const std::string& key) {
  Texture2D* texture = Texture2D::create(image);
  if (texture == nullptr) return nullptr;
  auto old = _textures.find(key);
  // Others may still hold the texture being replaced, so its key is emptied. This must come before
  // the assignment below, which can free it.
  if (old != _textures.end()) old->second->_key.clear();
  texture->_key = key;
  _textures[key] = texture;
  return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  if (path.empty()) return nullptr;
  if (Texture2D* cached = getTextureForKey(path)) return cached;
  Image* image = readImage(path);
  if (image == nullptr) return nullptr;
  Texture2D* texture = store(image, keyForPath(path));
  // Gives up the reference readImage handed over; the texture holds its own.
  image->release();
  return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
  if (image == nullptr || key.empty()) return nullptr;
  return store(image, key);
}

// The callback runs from a posted function, never inside this call, even when the texture is
// already cached. It receives null if the picture cannot be read.
void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
  Scheduler& scheduler = Director::getInstance().getScheduler();
  const unsigned generation = _generation;
  if (getTextureForKey(path) != nullptr || path.empty()) {
    scheduler.postToMainThread([this, path, generation, callback = std::move(callback)] {
      // A reset since the request changed the number, so the answer is dropped and the callback is
      // not called.
      if (generation != _generation) return;
      // Looked up again, because the texture may have been removed between the request and this
      // answer.
      if (callback) callback(getTextureForKey(path));
    });
    return;
  }
  _loader.enqueue([this, &scheduler, path, generation, callback = std::move(callback)]() mutable {
    RefPtr<Image> image(readImage(path));
    if (image) image->release();  // RefPtr now holds the only reference
    scheduler.postToMainThread([this, path, generation, image, callback = std::move(callback)] {
      if (generation != _generation) return;
      // A synchronous load or an earlier answer may have cached it meanwhile.
      Texture2D* texture = getTextureForKey(path);
      // The decoded image is stored only if the path is still uncached, so two requests for one
      // picture share a single texture.
      if (texture == nullptr && image) texture = store(image.get(), keyForPath(path));
      if (callback) callback(texture);
    });
  });
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = _textures.find(key);
  if (it == _textures.end()) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    it = full.empty() ? _textures.end() : _textures.find(full);
  }
  if (it == _textures.end()) return;
  // Cleared before the erase, which may destroy the texture.
  it->second->_key.clear();
  _textures.erase(it);
}

// Searches by pointer, so it works whatever key the texture is stored under; one that is not
// cached is left alone.
void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = _textures.begin(); it != _textures.end(); ++it) {
    if (it->second.get() != texture) continue;
    texture->_key.clear();
    _textures.erase(it);
    return;
  }
}

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // A count of 1 is the map's own reference, so nobody else holds the texture.
    if (it->second->getReferenceCount() == 1) {
      it->second->_key.clear();
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  for (auto& entry : _textures) entry.second->_key.clear();
  _textures.clear();
}

// Waits for the reading only; the callbacks still have to run on the main thread afterwards.
void TextureCache::waitForPendingLoads() { _loader.waitUntilIdle(); }

void TextureCache::reset() {
  // Answers already posted or still to come carry the old number. A load requested at generation 3
  // finds 4 here and is discarded, so it cannot refill the emptied cache.
  ++_generation;
  _loader.waitUntilIdle();
  removeAllTextures();
}

}  // namespace platform
