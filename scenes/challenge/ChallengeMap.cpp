#include "scenes/challenge/ChallengeMap.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Director.h"
#include "platform/ImageView.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "scenes/match/LocalizedFormat.h"

using platform::Point;
using platform::Size;

const char* const ChallengeMap::TILE_PICTURE = "common/map/C1map.jpg";
const char* const ChallengeMap::GREEN_FLAG = "common/map/C1flag_green@3x.png";
const char* const ChallengeMap::RED_FLAG = "common/map/C1flag_red@3x.png";
const char* const ChallengeMap::PLATE_PICTURE = "common/map/C1plate@3x.png";
const char* const ChallengeMap::PATH_PICTURES[GATES_PER_TILE] = {
    "C1line2@3x.png", "C1line3@3x.png", "C1line4@3x.png",  "C1line5@3x.png",  "C1line6@3x.png",  "C1line7@3x.png",
    "C1line8@3x.png", "C1line9@3x.png", "C1line10@3x.png", "C1line11@3x.png", "C1line12@3x.png", "C1line1@3x.png"};

namespace {

// Gate places on a tile, in the tile picture's own units: the stations
// zigzag upwards left, middle, right, middle.
constexpr float FIRST_X = 198;
constexpr float STEP_X[4] = {0, 347, 694, 347};
constexpr float FIRST_Y = 387;
constexpr float STEP_Y = 293.5f;

// The plate's picture holds the gate's point at this height (its flag's foot
// and its label's top): the stone lies mostly below it, under the label.
constexpr float PLATE_ANCHOR_Y = 0.8f;

constexpr int LABEL_SIZE = 40;
const platform::Color LABEL_COLOUR(140, 104, 49, 255);
constexpr size_t LABEL_BYTES = 31;  // what a 32-byte buffer holds

}  // namespace

ChallengeMap* ChallengeMap::create(int count) { return platform::createAndInit<ChallengeMap>(count); }

ChallengeMap::~ChallengeMap() = default;

bool ChallengeMap::init(int count) {
  if (!ScrollView::init()) return false;
  _clickCallback = nullptr;
  _progress = 0;
  _count = std::max(0, count);

  platform::Director& director = platform::Director::getInstance();
  const Size visible = director.getVisibleSize();
  _tileTemplate = platform::ImageView::create(TILE_PICTURE);
  if (!_tileTemplate) return false;
  const Size picture = _tileTemplate->getContentSize();
  if (picture.width <= 0 || picture.height <= 0) return false;
  const float s = visible.width / picture.width;
  _tileTemplate->setScale(s);
  _tileTemplate->setAnchorPoint(Point(0, 0));
  _tileSize = Size(picture.width * s, picture.height * s);

  _innerLayout = platform::Layout::create();
  if (_innerLayout == nullptr) return false;
  const float places = static_cast<float>(_count + 2) / GATES_PER_TILE;
  _innerLayout->setContentSize(Size(_tileSize.width, places * _tileSize.height));

  for (int t = 0; t < getTileCount(); ++t) {
    for (int k = 0; k < GATES_PER_TILE; ++k) {
      _points.emplace_back(FIRST_X * s + STEP_X[k % 4] * s, FIRST_Y * s + t * _tileSize.height + k * STEP_Y * s);
    }
  }

  setScrollBarEnabled(false);
  setBounceEnabled(false);
  setDirection(Direction::Vertical);
  setContentSize(visible);
  setPosition(0, 0);
  setInnerContainerSize(_innerLayout->getContentSize());
  addChild(_innerLayout);

  _lastPosition = -2147483648.0f;
  addEventListener([this](ScrollView*, EventType type) {
    if (type != EventType::ContainerMoved) return;
    const float y = getInnerContainerPosition().y;
    if (std::fabs(y - _lastPosition) < MOVE_STEP) return;
    _lastPosition = y;
    onScrollViewMoved();
  });
  return true;
}

int ChallengeMap::getTileCount() const { return (_count + 2 + GATES_PER_TILE - 1) / GATES_PER_TILE; }

void ChallengeMap::onScrollViewMoved() {
  if (_tileSize.height <= 0) return;
  const int t = static_cast<int>(std::fabs(getInnerContainerPosition().y) / _tileSize.height);
  for (int tile = t - 1; tile <= t + 1; ++tile) {
    // Tiles beyond the last gate place hold nothing and lie outside the content.
    if (tile >= 0 && tile < getTileCount()) addMap(tile);
  }
}

void ChallengeMap::addMap(int tile) {
  const int first = tile * GATES_PER_TILE;
  const int end = std::min(first + GATES_PER_TILE, _count);
  if (_tiles.count(tile) == 0) {
    platform::Log::write("addMap %d", tile);
    auto* copy = static_cast<platform::ImageView*>(_tileTemplate->clone());
    if (copy == nullptr) return;
    copy->setPosition(0, tile * _tileSize.height);
    // Below every plate, also those of the tile underneath whose last gate
    // stands over this tile's bottom edge.
    _innerLayout->addChild(copy, -1);
    _tiles[tile] = copy;
    for (int gate = first; gate < end; ++gate) addText(gate);
  }
  for (int gate = first; gate < end && gate < _progress; ++gate) addPath(gate);
}

// Each gate brings its own plate: a plate drawn into the tile picture would
// be cut off where a gate stands over the tile's top edge (every twelfth),
// and would stand without a gate past the last one.
void ChallengeMap::addText(int gate) {
  if (gate < 0 || gate >= static_cast<int>(_points.size())) return;
  if (platform::ImageView* plate = platform::ImageView::create(PLATE_PICTURE)) {
    plate->setAnchorPoint(Point(0.5f, PLATE_ANCHOR_Y));
    plate->setPosition(_points[gate]);
    plate->setTag(gate);
    _innerLayout->addChild(plate, 0);
  }
  std::string label = LocalizedFormat::withNumber("GateNumber", gate + 1);
  if (label.size() > LABEL_BYTES) label.resize(LABEL_BYTES);
  platform::Text* text = platform::Text::create(label, "", LABEL_SIZE);
  if (text == nullptr) return;
  text->setTextColor(LABEL_COLOUR);
  text->setAnchorPoint(Point(0.5f, 1));
  text->setPosition(_points[gate]);
  _innerLayout->addChild(text, 1);
}

void ChallengeMap::addPath(int gate) {
  if (_paths.count(gate) != 0) return;
  if (gate < 0 || gate + 1 >= static_cast<int>(_points.size())) return;
  const std::string picture = std::string("common/map/") + PATH_PICTURES[gate % GATES_PER_TILE];
  platform::ImageView* path = platform::ImageView::create(picture);
  if (path == nullptr) return;
  const Point& from = _points[gate];
  const Point& to = _points[gate + 1];
  path->setAnchorPoint(Point(0.5f, 0.5f));
  path->setPosition((from.x + to.x) / 2, (from.y + to.y) / 2);
  _innerLayout->addChild(path, 1);
  _paths[gate] = path;
  addFlag(GREEN_FLAG, gate);
}

platform::Button* ChallengeMap::addFlag(const std::string& picture, int gate) {
  platform::Button* flag = platform::Button::create(picture);
  if (flag == nullptr) return nullptr;
  flag->setAnchorPoint(Point(0.5f, 0));
  flag->setPosition(_points[gate]);
  flag->setTag(gate);
  flag->addClickEventListener([this](platform::Widget* sender) { onFlagClicked(sender->getTag()); });
  _innerLayout->addChild(flag, 1);
  return flag;
}

void ChallengeMap::onFlagClicked(int gate) {
  if (_clickCallback) _clickCallback(gate);
}

void ChallengeMap::setProgress(int p) {
  if (p < 0 || p > _count) return;
  for (platform::Button* flag : _redFlags) _innerLayout->removeChild(flag);
  _redFlags.clear();
  if (p < _count) {
    if (platform::Button* flag = addFlag(RED_FLAG, p)) _redFlags.push_back(flag);
  }
  _progress = p;
  onScrollViewMoved();
}

void ChallengeMap::jumpToProgress(int p) {
  const float contentHeight = _innerLayout->getContentSize().height;
  const float viewHeight = platform::Director::getInstance().getVisibleSize().height;
  // Content no taller than the view has nowhere to scroll to (and the
  // percentage below would divide by zero or less).
  if (p < 0 || p > _count || contentHeight <= viewHeight) {
    jumpToBottom();
    return;
  }
  const float y = _points[p].y;
  float percent = 100 - (y - viewHeight / 2) * 100 / (contentHeight - viewHeight);
  percent = std::min(100.0f, std::max(0.0f, percent));
  jumpToPercentVertical(percent);
}

platform::Button* ChallengeMap::getFlag(int gate) const {
  for (platform::Node* child : _innerLayout->getChildren()) {
    auto* button = dynamic_cast<platform::Button*>(child);
    if (button != nullptr && button->getTag() == gate) return button;
  }
  return nullptr;
}
