#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/RefPtr.h"
#include "platform/TaskWorker.h"
#include "platform/Texture2D.h"

namespace platform {

class Image;

// The process-wide store of textures by key, used on the main thread.
//
// Keys: a picture loaded from a file is stored under the full path the file
// utilities find for its name; an image added by hand (a capture) under the
// key given. Every lookup by name tries the name itself as a key first, so a
// capture key works wherever a picture path is taken.
//
// Reading: whole-file data always comes through FileUtils::getDataFromFile,
// on the main thread for addImage and on the loader thread for addImageAsync,
// so an installed deciphering delegate sees every picture.
//
// Asynchronous loads: each request's callback runs exactly once, on the main
// thread in a later frame (never inside the call), with the texture or with
// null when the picture is missing or damaged. A request for a picture that
// is already cached is answered the same way, on a later frame.
class TextureCache {
 public:
  static TextureCache& getInstance();

  // Cached or freshly read texture; null (logged) when the file is missing
  // or is no PNG/JPEG picture.
  Texture2D* addImage(const std::string& path);
  // Stores the image under `key`, replacing what was there. Null for a null
  // image.
  Texture2D* addImage(Image* image, const std::string& key);
  void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);

  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTextureForKey(const std::string& key);
  void removeTexture(Texture2D* texture);
  // Drops every texture only the cache still holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return _textures.size(); }

  // Blocks until the loader has read everything asked so far; the callbacks
  // still wait for a frame. For tests and shutdown.
  void waitForPendingLoads();
  // For ResetPlatform(): finish the loader's work, forget its answers and
  // every texture.
  void reset();

 private:
  TextureCache();
  ~TextureCache();
  std::string keyForPath(const std::string& path) const;
  Texture2D* store(Image* image, const std::string& key);

  std::map<std::string, RefPtr<Texture2D>> _textures;
  // Answers of loads asked before a reset are dropped.
  unsigned _generation = 0;
  TaskWorker _loader;
};

}  // namespace platform
