#pragma once

#include <map>
#include <string>

#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"

namespace platform {

// The process-wide store of sprite frames by name, main thread only. A frame
// holds its texture, so unused frames go before unused textures can.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Cuts a sheet into equal cells named "<prefix><index>", row by row from
  // the top left; false when the texture is missing or the grid does not fit.
  bool addSpriteFramesFromGrid(Texture2D* sheet, int columns, int rows, const std::string& prefix);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  // Drops every frame only the cache still holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  size_t getSpriteFrameCount() const { return _frames.size(); }

 private:
  SpriteFrameCache() = default;
  std::map<std::string, RefPtr<SpriteFrame>> _frames;
};

}  // namespace platform
