/*
 * Turns PNG or JPEG bytes into a picture whose size is known at once and whose pixels come later.
 * Creation checks the signature and reads the header; getPixels then runs decode once under the
 * mutex, and saving goes through encodePng, which asks getPixels first. A blank picture takes the
 * same path with zeroed pixels in place of a codec. Width, height and format are set at creation
 * and read afterwards without the lock.
 */
#include "platform/Image.h"

#include "platform/DataBlock.h"
#include "platform/FileUtils.h"
#include "platform/JpegCodec.h"
#include "platform/Log.h"
#include "platform/PngCodec.h"

namespace platform {

Image* Image::createWithImageData(std::vector<uint8_t> encoded) {
  Image* image = new (std::nothrow) Image();
  if (image == nullptr) return nullptr;
  if (!image->initWithImageData(std::move(encoded))) {
    image->release();
    return nullptr;
  }
  return image;
}

Image* Image::createBlank(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Image* image = new (std::nothrow) Image();
  if (image == nullptr) return nullptr;
  image->_width = width;
  image->_height = height;
  image->_format = Format::Raw;
  return image;
}

bool Image::initWithImageData(std::vector<uint8_t> encoded) {
  const uint8_t* bytes = encoded.data();
  if (PngCodec::hasSignature(bytes, encoded.size())) {
    if (!PngCodec::readSize(bytes, encoded.size(), _width, _height)) return false;
    _format = Format::Png;
  } else if (JpegCodec::hasSignature(bytes, encoded.size())) {
    if (!JpegCodec::readSize(bytes, encoded.size(), _width, _height)) return false;
    _format = Format::Jpeg;
  } else {
    return false;
  }
  // Moved only now, because bytes points into this vector while the header is read.
  _encoded = std::move(encoded);
  return true;
}

bool Image::hasDecodedPixels() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _decoded;
}

// The caller must hold the mutex.
void Image::decode() {
  // Set before the work, so damaged data is tried and logged once and later calls just get empty
  // pixels.
  _decoded = true;
  int w = 0, h = 0;
  bool ok = true;
  if (_format == Format::Png) ok = PngCodec::decodeRgba(_encoded.data(), _encoded.size(), _pixels, w, h);
  else if (_format == Format::Jpeg) ok = JpegCodec::decodeRgba(_encoded.data(), _encoded.size(), _pixels, w, h);
  else _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
  // The decoded size must equal the header's, since users of the pixels go by width and height.
  // Raw leaves w and h at 0 and is exempt.
  if (!ok || (_format != Format::Raw && (w != _width || h != _height))) {
    Log::write("Image: damaged picture data (%dx%d)", _width, _height);
    _pixels.clear();
  }
  _encoded.clear();
  // clear keeps the capacity; this asks for the memory of the encoded bytes back.
  _encoded.shrink_to_fit();
}

const std::vector<uint8_t>& Image::getPixels() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_decoded) decode();
  return _pixels;
}

bool Image::setPixels(std::vector<uint8_t> rgba) {
  // Four bytes a pixel: a 10x5 picture takes exactly 200 bytes. The cast makes the product size_t,
  // not int.
  if (rgba.size() != static_cast<size_t>(_width) * _height * 4) return false;
  std::lock_guard<std::mutex> lock(_mutex);
  _pixels = std::move(rgba);
  _encoded.clear();
  // Keeps getPixels from decoding over the pixels just given.
  _decoded = true;
  return true;
}

bool Image::encodePng(std::vector<uint8_t>& png) {
  const std::vector<uint8_t>& pixels = getPixels();
  // Empty pixels mean the picture's body could not be decoded.
  if (pixels.empty()) return false;
  return PngCodec::encodeRgba(pixels.data(), _width, _height, png);
}

bool Image::saveToFile(const std::string& path) {
  std::vector<uint8_t> png;
  if (!encodePng(png)) {
    Log::write("Image: cannot encode %s", path.c_str());
    return false;
  }
  return FileUtils::getInstance()->writeDataToFile(DataBlock(std::move(png)), path);
}

}  // namespace platform
