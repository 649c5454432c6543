/*
 * Drops the cached picture before capturing the board, so a failed capture leaves no earlier
 * position under the key.
 */
#include "scenes/match/ResultPicture.h"

#include "platform/NodeCapture.h"
#include "platform/TextureCache.h"
#include "scenes/match/GameOverView.h"

bool ResultPicture::capture(platform::Node* board) {
  if (board == nullptr) return false;
  const std::string key = GameOverView::captureKey();
  platform::TextureCache::getInstance().removeTextureForKey(key);
  return platform::NodeCapture::captureNodeToTextureCache(board, SCALE, key) != nullptr;
}
