#include "services/Utils.h"

#include <locale>
#include <sstream>

#include "platform/SpriteFrameCache.h"
#include "platform/TextEncoding.h"
#include "platform/TextureCache.h"

template <typename T>
std::string Utils::toString(T value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

template std::string Utils::toString<char>(char);
template std::string Utils::toString<int>(int);
template std::string Utils::toString<long long>(long long);
template std::string Utils::toString<float>(float);

std::vector<std::string> Utils::splitString(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(delimiter, start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

void Utils::purgeCachedData() {
  // Frames hold their textures, so they go first.
  platform::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
  platform::TextureCache::getInstance().removeUnusedTextures();
}

std::string Utils::toUcciMove(float fromX, float fromY, float toX, float toY) {
  return toString<char>(static_cast<char>(static_cast<int>(fromX) + 'a')) + toString<float>(fromY) +
         toString<char>(static_cast<char>(static_cast<int>(toX) + 'a')) + toString<float>(toY);
}

bool Utils::moveCoordinates(const std::string& move, float out[4]) {
  if (move.size() < 4) return false;
  for (int i = 0; i < 4; i += 2) {
    const char file = move[i];
    const char rank = move[i + 1];
    if (file < 'a' || file > 'i' || rank < '0' || rank > '9') return false;
    out[i] = static_cast<float>(file - 'a');
    out[i + 1] = static_cast<float>(rank - '0');
  }
  return true;
}

bool Utils::convertGBKToUTF8(const std::string& text, std::string& out) {
  // GB18030 rather than GB2312: the same bytes for GB2312 text, and it reads
  // the characters GB2312 lacks instead of stopping at them.
  return platform::TextEncoding::convert(text, "GB18030", "UTF-8", out);
}

std::string Utils::convertGBKToUTF8(const std::string& text) {
  std::string out;
  convertGBKToUTF8(text, out);
  return out;
}
