/*
 * Keeps sprite frames in a map by name and can fill it by cutting a sheet into a grid. The map
 * holds a reference to each frame, so frames stay until they are removed.
 */
#include "platform/SpriteFrameCache.h"

namespace platform {

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame == nullptr || name.empty()) return;
  // An existing name gets the new frame, and the cache lets go of the old one.
  _frames[name] = frame;
}

bool SpriteFrameCache::addSpriteFramesFromGrid(Texture2D* sheet, int columns, int rows, const std::string& prefix) {
  if (sheet == nullptr || columns <= 0 || rows <= 0) return false;
  // Integer division: 100 pixels in 3 columns give cells of 33, and the last pixel column is
  // unused.
  const int cellW = sheet->getPixelsWide() / columns;
  const int cellH = sheet->getPixelsHigh() / rows;
  if (cellW == 0 || cellH == 0) return false;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const Rect rect(static_cast<float>(c * cellW), static_cast<float>(r * cellH), static_cast<float>(cellW),
                      static_cast<float>(cellH));
      // Numbers run on across rows: with 4 columns, row 1, column 2 is index 6.
      addSpriteFrame(SpriteFrame::create(sheet, rect), prefix + std::to_string(r * columns + c));
    }
  return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = _frames.find(name);
  return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // A count of 1 is the map's own reference. erase returns the next entry, so the loop goes on
  // with a valid iterator.
  for (auto it = _frames.begin(); it != _frames.end();)
    it = it->second->getReferenceCount() == 1 ? _frames.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrames() { _frames.clear(); }

}  // namespace platform
