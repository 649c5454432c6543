/*
 * Hands out SDL textures for engine textures, in colour or grey, uploading each version when it is
 * first asked for. get goes through copyOf, which returns the copy hanging on the texture or makes
 * one, and the grey version is worked out later from the same image pixels. The store holds only
 * weak references, so it never keeps a copy alive itself.
 */
#include "platform/desktop/SdlTextureStore.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Texture2D.h"

namespace platform {

// One uploaded texture. `store` tells copies of this store from shells left
// by an earlier one.
struct SdlTextureStore::Copy {
  const SdlTextureStore* store = nullptr;
  SDL_Texture* plain = nullptr;
  SDL_Texture* grey = nullptr;
  bool failed = false;

  // Clearing the pointers makes a second run harmless: the store's destructor may call this first
  // and ~Copy later. The null store then makes copyOf replace the shell.
  void destroy() {
    if (plain != nullptr) SDL_DestroyTexture(plain);
    if (grey != nullptr) SDL_DestroyTexture(grey);
    plain = grey = nullptr;
    store = nullptr;
  }
  ~Copy() { destroy(); }
};

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlTextureStore::~SdlTextureStore() {
  for (auto& weak : _copies) {
    if (auto copy = weak.lock()) copy->destroy();
  }
}

SDL_Texture* SdlTextureStore::upload(const unsigned char* rgba, int width, int height) const {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) {
    Log::write("Renderer: cannot make a %dx%d texture: %s", width, height, SDL_GetError());
    return nullptr;
  }
  // Rows are tightly packed at four bytes a pixel, so a picture 10 pixels wide has a pitch of 40.
  SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

std::shared_ptr<SdlTextureStore::Copy> SdlTextureStore::copyOf(const Texture2D& texture) {
  auto copy = std::static_pointer_cast<Copy>(texture.getBackendHandle());
  if (copy && copy->store == this) return copy;
  copy = std::make_shared<Copy>();
  copy->store = this;
  // The handle is the renderer's own business, so it may be set on a
  // texture that is otherwise read-only to it.
  const_cast<Texture2D&>(texture).setBackendHandle(copy);
  // Entries of copies that have gone are dropped here, so the list does not grow with every
  // texture ever drawn.
  _copies.erase(std::remove_if(_copies.begin(), _copies.end(), [](const auto& w) { return w.expired(); }),
                _copies.end());
  _copies.push_back(copy);
  Image* image = texture.getImage();
  const std::vector<uint8_t>& pixels = image->getPixels();
  if (pixels.empty()) {
    // The copy remembers the failure, so later draws get null without another upload attempt.
    copy->failed = true;
    return copy;
  }
  copy->plain = upload(pixels.data(), image->getWidth(), image->getHeight());
  copy->failed = copy->plain == nullptr;
  return copy;
}

namespace {
std::vector<uint8_t> desaturated(const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> grey(rgba);
  for (size_t i = 0; i + 3 < grey.size(); i += 4) {
    // The weights add up to 256, so the shift by 8 keeps the range: white stays 255 and pure red
    // becomes 76. Alpha is left as it was.
    const int luma = (grey[i] * 77 + grey[i + 1] * 150 + grey[i + 2] * 29) >> 8;
    grey[i] = grey[i + 1] = grey[i + 2] = static_cast<uint8_t>(luma);
  }
  return grey;
}
}  // namespace

SDL_Texture* SdlTextureStore::get(const Texture2D& texture, bool greyed) {
  std::shared_ptr<Copy> copy = copyOf(texture);
  if (copy->failed) return nullptr;
  if (!greyed) return copy->plain;
  if (copy->grey == nullptr) {
    Image* image = texture.getImage();
    const std::vector<uint8_t> grey = desaturated(image->getPixels());
    copy->grey = upload(grey.data(), image->getWidth(), image->getHeight());
  }
  return copy->grey;
}

}  // namespace platform
