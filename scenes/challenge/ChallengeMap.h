#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Point.h"
#include "platform/RefPtr.h"
#include "platform/ScrollView.h"
#include "platform/Size.h"

namespace platform {
class Button;
class ImageView;
class Layout;
}  // namespace platform

// The tall map of the endgame gates: numbered stations zigzagging upwards
// over repeated map tiles. Gates already won carry a green flag and a path
// towards the next gate, the next gate to play carries the red flag, later
// gates show only their number. Touching a flag reports the gate's index.
//
// The map is built lazily: only the tile under the view's bottom edge and
// its two neighbours get their pictures, labels, paths and flags, and the
// update runs only once the content has moved by MOVE_STEP since the last
// one. What was added stays until the map goes.
//
// Main thread only.
class ChallengeMap : public platform::ScrollView {
 public:
  using ClickCallback = std::function<void(int gate)>;

  static constexpr int GATES_PER_TILE = 12;
  static constexpr float MOVE_STEP = 20;
  static const char* const TILE_PICTURE;
  static const char* const GREEN_FLAG;
  static const char* const RED_FLAG;
  // The stone each gate stands on, under its flag and its number.
  static const char* const PLATE_PICTURE;
  // The path picture after gate i is entry i % 12, under "common/map/".
  static const char* const PATH_PICTURES[GATES_PER_TILE];

  static ChallengeMap* create(int count);
  using ScrollView::init;
  virtual bool init(int count);
  ~ChallengeMap() override;

  void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }
  // Moves the red flag to gate p (none when p is the gate count) and adds
  // the paths and green flags of the gates below p around the view.
  void setProgress(int p);
  // Scrolls so that gate p stands in the middle of the view when the content
  // allows; outside 0..count, to the bottom.
  void jumpToProgress(int p);

  void onScrollViewMoved();
  void addMap(int tile);
  void addText(int gate);
  void addPath(int gate);

  // ---- for the scene and the tests ----
  int getCount() const { return _count; }
  int getProgress() const { return _progress; }
  const std::vector<platform::Point>& getGatePoints() const { return _points; }
  const std::vector<platform::Button*>& getRedFlags() const { return _redFlags; }
  const std::map<int, platform::ImageView*>& getTiles() const { return _tiles; }
  const std::map<int, platform::ImageView*>& getPaths() const { return _paths; }
  platform::Layout* getInnerLayout() const { return _innerLayout; }
  const platform::Size& getTileSize() const { return _tileSize; }
  int getTileCount() const;
  // The flag standing on gate i (green or red), or null.
  platform::Button* getFlag(int gate) const;

 private:
  platform::Button* addFlag(const std::string& picture, int gate);
  void onFlagClicked(int gate);

  ClickCallback _clickCallback;
  std::vector<platform::Button*> _redFlags;  // children of the inner layout
  std::vector<platform::Point> _points;
  platform::Layout* _innerLayout = nullptr;  // child of the inner container
  int _count = 0;
  int _progress = 0;
  platform::RefPtr<platform::ImageView> _tileTemplate;
  std::map<int, platform::ImageView*> _tiles;  // children of the inner layout
  std::map<int, platform::ImageView*> _paths;  // children of the inner layout
  platform::Size _tileSize;
  float _lastPosition = -2147483648.0f;
};
