/*
 * Turns scripted gestures into events on the director's input queue and steps the director so that
 * they are delivered. The single-event calls only queue, so their events wait until something runs
 * a frame, be it a later gesture or the test itself.
 */
#include "platform/TouchScript.h"

#include "platform/Director.h"
#include "platform/Node.h"

namespace platform {

namespace {
InputQueue& queue() { return Director::getInstance().getInputQueue(); }
void frame() { Director::getInstance().step(); }
}  // namespace

void TouchScript::touchDown(const Point& world, int id) { queue().queueTouch(TouchPhase::Began, id, world); }
void TouchScript::touchMove(const Point& world, int id) { queue().queueTouch(TouchPhase::Moved, id, world); }
void TouchScript::touchUp(const Point& world, int id) { queue().queueTouch(TouchPhase::Ended, id, world); }
void TouchScript::touchCancel(const Point& world, int id) { queue().queueTouch(TouchPhase::Cancelled, id, world); }

void TouchScript::tap(const Point& world) {
  touchDown(world);
  touchUp(world);
  frame();
}

void TouchScript::tapNode(const Node& node) {
  const Size size = node.getContentSize();
  tapNode(node, Point(size.width / 2, size.height / 2));
}

void TouchScript::tapNode(const Node& node, const Point& local) { tap(node.convertToWorldSpace(local)); }

void TouchScript::drag(const Point& from, const Point& to, int moves) {
  touchDown(from);
  frame();
  // t ends at exactly 1, so the last move lands on `to` before the finger lifts: five moves from x
  // 0 to 100 visit 20, 40, 60, 80 and 100. With no moves the loop is skipped.
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    touchMove(from + (to - from) * t);
    frame();
  }
  touchUp(to);
  frame();
}

void TouchScript::pressBack() {
  queue().queueKey(KeyCode::Back, true);
  queue().queueKey(KeyCode::Back, false);
  frame();
}

}  // namespace platform
