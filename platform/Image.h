#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/RefCounted.h"

namespace platform {

// A picture: its true size, and its pixels as 8-bit RGBA rows (top row
// first) for whoever draws it.
//
// Pictures read from files keep their encoded bytes and decode them only when
// the pixels are first asked for (the desktop renderer uploading a texture),
// so headless runs pay for the header alone. Made on the texture loader
// thread, handed to the main thread, then used there.
class Image : public RefCounted {
 public:
  enum class Format { Png, Jpeg, Raw };

  // Reads PNG or JPEG bytes; false for anything else or a damaged header.
  // The owner's reference is the caller's (not autoreleased), since images
  // are also made off the main thread.
  static Image* createWithImageData(std::vector<uint8_t> encoded);
  // A blank (transparent) picture of that size; pixels appear on first use.
  static Image* createBlank(int width, int height);

  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  Format getFormat() const { return _format; }
  bool hasDecodedPixels() const;

  // The RGBA pixels, decoded or allocated on first call. Empty when the
  // body of the file turns out to be damaged (logged once).
  const std::vector<uint8_t>& getPixels();
  // A renderer fills a captured picture; the size must match.
  bool setPixels(std::vector<uint8_t> rgba);

  bool encodePng(std::vector<uint8_t>& png);
  // Writes a PNG at `path`, replacing the file there.
  bool saveToFile(const std::string& path);

 private:
  Image() = default;
  bool initWithImageData(std::vector<uint8_t> encoded);
  void decode();

  int _width = 0;
  int _height = 0;
  Format _format = Format::Raw;
  std::vector<uint8_t> _encoded;
  mutable std::mutex _mutex;
  std::vector<uint8_t> _pixels;
  bool _decoded = false;
};

}  // namespace platform
