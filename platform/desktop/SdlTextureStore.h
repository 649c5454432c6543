#pragma once

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Texture2D;

// The renderer's copies of the engine's textures. A texture is uploaded the
// first time it is drawn and its copy hangs on the Texture2D as the backend
// handle, so it goes when the texture goes. The store keeps track of every
// copy it made: when the store (with its renderer) goes first, the copies
// are destroyed here and the handles left on cached textures become empty
// shells that a later store replaces.
class SdlTextureStore {
 public:
  explicit SdlTextureStore(SDL_Renderer* renderer);
  ~SdlTextureStore();
  SdlTextureStore(const SdlTextureStore&) = delete;
  SdlTextureStore& operator=(const SdlTextureStore&) = delete;

  // Null when the picture's pixels cannot be had or the upload fails.
  SDL_Texture* get(const Texture2D& texture, bool greyed);
  // Makes a texture of RGBA pixels (top row first) that the caller owns.
  SDL_Texture* upload(const unsigned char* rgba, int width, int height) const;

  struct Copy;

 private:
  std::shared_ptr<Copy> copyOf(const Texture2D& texture);

  SDL_Renderer* _renderer;
  std::vector<std::weak_ptr<Copy>> _copies;
};

}  // namespace platform
