#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/Color.h"

// An SDL software renderer drawing into a plain surface: the desktop
// renderer's pixels without a display.
class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height) : _width(width), _height(height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface != nullptr) _renderer = SDL_CreateSoftwareRenderer(_surface);
  }
  ~SoftwareCanvas() {
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr) SDL_FreeSurface(_surface);
  }
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  bool ok() const { return _renderer != nullptr; }
  SDL_Renderer* renderer() const { return _renderer; }

  // The pixel at (x, y), counted from the top-left corner.
  platform::Color at(int x, int y) const {
    SDL_RenderFlush(_renderer);
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + static_cast<ptrdiff_t>(y) * _surface->pitch;
    const uint8_t* p = row + x * 4;
    return platform::Color(p[0], p[1], p[2], p[3]);
  }
  // The pixel under a design point of a canvas-sized design area (y up).
  platform::Color atDesign(float x, float y) const {
    return at(static_cast<int>(x), static_cast<int>(static_cast<float>(_height) - y));
  }
  bool save(const char* path) const { return SDL_SaveBMP(_surface, path) == 0; }
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  int _width;
  int _height;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};
