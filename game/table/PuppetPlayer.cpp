/*
 * Plays one side from a script of moves, either by itself or by leading the user through them.
 * With autoPlay set, start() sends the next scripted move, or a random one once the script is
 * empty. Otherwise it shows an arrow at the piece to move, and onTouchBegan waits for a touch
 * there and then on the target. Both ways end in move(), which sends the request and drops the
 * script entry.
 */
#include "game/table/PuppetPlayer.h"

#include <cstdlib>

#include "game/model/Rule.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/MoveBy.h"
#include "platform/RepeatForever.h"
#include "platform/ScaleBy.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/Spawn.h"
#include "services/Utils.h"
#include "ui/UIScene.h"

using platform::Director;
using platform::Point;

namespace {
const char* const kArrowPicture = "common/beginner/E5.1pic@3x.png";
}

bool PuppetPlayer::init() {
  if (!Player::init("Puppet")) return false;
  _touchListener = platform::TouchListener::create();
  _touchListener->onBegan = [this](const platform::Touch& t) { return onTouchBegan(t); };
  Director::getInstance().getEventDispatcher().addTouchListenerForNode(_touchListener.get(), this);
  // Touches stay off until start() has shown the arrow.
  _touchListener->setEnabled(false);
  _selected = nullptr;
  _arrow = nullptr;
  autoPlay = false;
  return true;
}

// Goes through the piece layer, so a turned board still gives the place seen on the screen.
Point PuppetPlayer::worldOfPoint(const Point& point) const {
  return board->getPieceLayer()->convertToWorldSpace(board->convertIndexToLocalCoord(point));
}

void PuppetPlayer::start(const std::string&) {
  if (board == nullptr) return;
  if (autoPlay) {
    if (!script.empty()) {
      const std::string next = script.front();
      // Sent by an action, after start() has returned. The text is copied so that the action does
      // not depend on the script staying as it is.
      runAction(platform::CallFunction::create([this, next]() { move(next); }));
      return;
    }
    const std::vector<std::string> moves = Rule::getInstance()->generateAllMoves(board->getFen());
    // lrand48 is never negative, so the remainder is a valid index: with 40 moves, a draw of 1234
    // picks number 34.
    if (!moves.empty()) move(moves[static_cast<size_t>(lrand48()) % moves.size()]);
    return;
  }
  if (script.empty()) return;
  const std::vector<Point> points = Utils::toVecMove<Point>(script.front());
  if (points.size() != 2) return;
  const Point world = worldOfPoint(points[0]);
  // Cancels a hint still waiting from an earlier start, which would otherwise add a second arrow.
  stopAllActions();
  removeArrow();
  runAction(
      platform::Sequence::create({platform::Delay::create(ARROW_DELAY), platform::CallFunction::create([this, world]() {
                                    addArrow(world);
                                    _touchListener->setEnabled(true);
                                  })}));
}

void PuppetPlayer::stop() {
  if (autoPlay) return;
  _touchListener->setEnabled(false);
  stopAllActions();
  removeArrow();
  _selected = nullptr;
}

void PuppetPlayer::move(const std::string& text) {
  // The request goes out before the erase because onTouchBegan passes a reference to
  // script.front(), which erasing would change under the call.
  if (delegate != nullptr && delegate->onMoveRequest) delegate->onMoveRequest(text);
  if (!script.empty()) script.erase(script.begin());
}

bool PuppetPlayer::onTouchBegan(const platform::Touch& touch) {
  if (script.empty() || board == nullptr || board->getParent() == nullptr) return false;
  const Point inParent = board->getParent()->convertToNodeSpace(touch.location);
  if (!board->getBoundingBox().containsPoint(inParent)) return false;
  const std::vector<Point> points = Utils::toVecMove<Point>(script.front());
  // A touch on the board returns true even when it hits neither point; only touches off the board,
  // or with no script left, return false.
  if (points.size() != 2) return true;
  const Point p = board->convertWorldCoordToIndex(touch.location);
  if (!_selected) {
    if (p == points[0]) {
      board->select(p);
      _selected = board->pick(p);
      stopAllActions();
      removeArrow();
      addArrow(worldOfPoint(points[1]));
    }
    return true;
  }
  // Until the target is touched the piece stays selected; other points change nothing.
  if (p == points[1]) {
    _selected = nullptr;
    move(script.front());
  }
  return true;
}

// The arrow hovers over the square beside the point it shows, pointing at
// it: above, unless a piece stands there (the arrow would hide it), then
// below, left or right, the first side whose square is free or off the
// board. It bounces towards the point.
PuppetPlayer::ArrowSide PuppetPlayer::freeSideOf(const Point& world) const {
  const ArrowSide up{0, Point(0, 1)};
  if (board == nullptr) return up;
  const Point point = board->convertWorldCoordToIndex(world);
  if (!Board::isOnBoard(point)) return up;
  const ArrowSide sides[] = {up, {180, Point(0, -1)}, {270, Point(-1, 0)}, {90, Point(1, 0)}};
  const Point steps[] = {Point(0, 1), Point(0, -1), Point(1, 0), Point(-1, 0)};
  for (const ArrowSide& side : sides) {
    for (const Point& step : steps) {
      const Point next(point.x + step.x, point.y + step.y);
      // The dot product tells which neighbour lies on this side. Where ranks run up the screen,
      // step (0, 1) is positive for up; turned by 180 degrees, step (0, -1) is. A sideways
      // neighbour gives 0 and is skipped.
      const Point towards = worldOfPoint(next) - world;
      // The neighbour that lies on this side on the screen (the board may be turned).
      if (towards.x * side.direction.x + towards.y * side.direction.y <= 0) continue;
      if (!Board::isOnBoard(next) || board->pick(next) == nullptr) return side;
    }
  }
  return up;
}

void PuppetPlayer::addArrow(const Point& world) {
  platform::Scene* scene = Director::getInstance().getRunningScene();
  if (scene == nullptr) return;
  platform::Sprite* arrow = platform::Sprite::create(kArrowPicture);
  if (arrow == nullptr) return;
  // The negative y puts the anchor below the picture's bottom edge, so the arrow stands clear of
  // the point and turns around it.
  arrow->setAnchorPoint(Point(0.5f, -0.47f));
  if (auto* uiScene = dynamic_cast<UIScene*>(scene)) {
    uiScene->addUIChild(arrow, 1);
  } else {
    scene->addChild(arrow, 1);
  }
  // The arrow must have its parent first, since the position is converted into that parent's
  // space.
  arrow->setPosition(arrow->getParent()->convertToNodeSpace(world));
  const ArrowSide side = freeSideOf(world);
  arrow->setRotation(side.rotation);
  // Opposite to the side it stands on: an arrow above, direction (0, 1), moves by (0,
  // -ARROW_BOUNCE).
  const Point bounceBy(-side.direction.x * ARROW_BOUNCE, -side.direction.y * ARROW_BOUNCE);
  platform::Action* bounce =
      platform::Spawn::create({platform::ScaleBy::create(0.5f, 0.7f, 1.0f), platform::MoveBy::create(0.5f, bounceBy)});
  // The reverse brings size and place back, so repeating does not make the arrow drift.
  arrow->runAction(platform::RepeatForever::create(platform::Sequence::create({bounce, bounce->reverse()})));
  _arrow = arrow;
}

// Also cancels the player's own waiting actions, so a new hint must be queued after this call. The
// arrow is a child of the scene, not of the player, and has to be removed explicitly.
void PuppetPlayer::removeArrow() {
  stopAllActions();
  if (_arrow) _arrow->removeFromParent();
  _arrow = nullptr;
}
