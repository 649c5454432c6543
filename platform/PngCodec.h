#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// PNG through libpng, from and to memory. Errors come back as false (libpng's
// longjmp never crosses a frame with live C++ objects).
class PngCodec {
 public:
  static bool hasSignature(const uint8_t* bytes, size_t size);
  // Reads the header only: the picture's true size without decoding rows.
  static bool readSize(const uint8_t* bytes, size_t size, int& width, int& height);
  // Decodes to 8-bit RGBA rows, top row first.
  static bool decodeRgba(const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba, int& width, int& height);
  static bool encodeRgba(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& png);
};

}  // namespace platform
