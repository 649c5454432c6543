/*
 * Moves an oversized inner container behind a clipped view, by jumps, timed scrolls and finger
 * drags. These paths all end in setInnerContainerPosition, which reports ContainerMoved when the
 * position really changes. Touches come either from the view itself or, through
 * interceptTouchEvent, from widgets inside it, and both routes feed dragBegan, dragMoved and
 * dragEnded in that order. A timed scroll lives in the _auto fields and a scheduled step; a jump
 * or a new drag cancels it first.
 */
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace platform {

ScrollView* ScrollView::create() { return createAndInit<ScrollView>(); }

bool ScrollView::init() {
  if (!Layout::init()) return false;
  Layout* inner = Layout::create();
  if (inner == nullptr) return false;
  _inner = inner;
  // The call must name Layout: the override in this class forwards to _inner and would add the
  // container to itself.
  Layout::addChild(inner, 1);
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

// ---- content goes into the inner container ----

void ScrollView::addChild(Node* child, int localZOrder) { _inner->addChild(child, localZOrder); }
void ScrollView::removeChild(Node* child, bool cleanup) { _inner->removeChild(child, cleanup); }
void ScrollView::removeAllChildren(bool cleanup) { _inner->removeAllChildren(cleanup); }
Node* ScrollView::getChildByTag(int tag) const { return _inner->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return _inner->getChildByName(name); }

// ---- geometry ----

Size ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }
Point ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size view = getContentSize();
  const Size old = _inner->getContentSize();
  // Each axis is raised to the view's size, so a small request still leaves a container that fills
  // the view.
  const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
  _inner->setContentSize(fitted);
  // The top edge stays where it was.
  Point p = _inner->getPosition();
  // With a view 100 high and a container of 300 at y -200 (the top), growing to 500 gives -200 +
  // 300 - 500 = -400, which is the top again.
  p.y += old.height - fitted.height;
  setInnerContainerPosition(clampPosition(p));
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  // Passing the current size back in grows the container if the view has outgrown it and clamps
  // the position to the new range. The check covers a size change that comes before init has made
  // the container.
  if (_inner) setInnerContainerSize(_inner->getContentSize());
}

// Applies the position as given; callers that may leave the range clamp it first. Setting the
// current position again reports nothing.
void ScrollView::setInnerContainerPosition(const Point& position) {
  if (position == _inner->getPosition()) return;
  _inner->setPosition(position);
  report(EventType::ContainerMoved);
}

Point ScrollView::clampPosition(const Point& position) const {
  const Size view = getContentSize();
  const Size inner = _inner->getContentSize();
  // A view of 100 on a container of 300 allows -200 to 0. The min with 0 keeps the lower bound
  // from passing the upper one, which std::clamp requires.
  const float minX = std::min(0.0f, view.width - inner.width);
  const float minY = std::min(0.0f, view.height - inner.height);
  return Point(std::clamp(position.x, minX, 0.0f), std::clamp(position.y, minY, 0.0f));
}

void ScrollView::jumpToTop() {
  // Without this the next timed step would overwrite the jump. The other jumps stop the scroll for
  // the same reason.
  stopAutoScroll();
  setInnerContainerPosition(
      Point(getInnerContainerPosition().x, getContentSize().height - getInnerContainerSize().height));
}

void ScrollView::jumpToBottom() {
  stopAutoScroll();
  setInnerContainerPosition(Point(getInnerContainerPosition().x, 0));
}

void ScrollView::jumpToLeft() {
  stopAutoScroll();
  setInnerContainerPosition(Point(0, getInnerContainerPosition().y));
}

void ScrollView::jumpToRight() {
  stopAutoScroll();
  setInnerContainerPosition(
      Point(getContentSize().width - getInnerContainerSize().width, getInnerContainerPosition().y));
}

namespace {
// Percent counts down from the top while y counts up from the bottom, hence the 1 - percent. With
// a view of 100 and a container of 300, 0 gives -200, 25 gives -150 and 100 gives 0.
float percentY(const Size& view, const Size& inner, float percent) {
  const float top = view.height - inner.height;  // <= 0
  return top * (1 - std::clamp(percent, 0.0f, 100.0f) / 100);
}
// The left end is already x = 0, so nothing is inverted: with widths 100 and 300, 25 percent gives
// -50.
float percentX(const Size& view, const Size& inner, float percent) {
  return (view.width - inner.width) * std::clamp(percent, 0.0f, 100.0f) / 100;
}
}  // namespace

void ScrollView::jumpToPercentVertical(float percent) {
  stopAutoScroll();
  setInnerContainerPosition(
      Point(getInnerContainerPosition().x, percentY(getContentSize(), getInnerContainerSize(), percent)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  stopAutoScroll();
  setInnerContainerPosition(
      Point(percentX(getContentSize(), getInnerContainerSize(), percent), getInnerContainerPosition().y));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
void ScrollView::scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  startAutoScroll(Point(getInnerContainerPosition().x, percentY(getContentSize(), getInnerContainerSize(), percent)),
                  seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
  startAutoScroll(Point(percentX(getContentSize(), getInnerContainerSize(), percent), getInnerContainerPosition().y),
                  seconds, attenuated);
}

// ---- animated scrolls, on frame time ----

void ScrollView::startAutoScroll(const Point& target, float seconds, bool attenuated) {
  // A new scroll replaces the running one, and no AutoscrollEnded is sent for the one cut short.
  stopAutoScroll();
  const Point to = clampPosition(target);
  // Arrives within this call, events included. It also keeps a zero _autoTime out of the division
  // in stepAutoScroll.
  if (seconds <= 0) {
    setInnerContainerPosition(to);
    report(EventType::AutoscrollEnded);
    onAutoScrollEnded();
    return;
  }
  _autoScrolling = true;
  _attenuated = attenuated;
  _autoFrom = getInnerContainerPosition();
  _autoTo = to;
  _autoTime = seconds;
  _autoElapsed = 0;
  // Interval 0 fires every frame. stopAutoScroll has to use the same key to remove the function.
  schedule([this](float dt) { stepAutoScroll(dt); }, 0, "scroll-view.autoscroll");
}

// Leaves the container wherever the last step put it and reports nothing.
void ScrollView::stopAutoScroll() {
  if (!_autoScrolling) return;
  _autoScrolling = false;
  unschedule("scroll-view.autoscroll");
}

void ScrollView::stepAutoScroll(float dt) {
  // Listeners run during this step and may release the view; this reference keeps it alive until
  // the step returns.
  RefPtr<Widget> keep(this);
  _autoElapsed += dt;
  float t = std::min(1.0f, _autoElapsed / _autoTime);
  // Fast at first, then slowing down: halfway through the time, t = 0.5 becomes 0.75 of the
  // distance.
  if (_attenuated) t = 1 - (1 - t) * (1 - t);
  setInnerContainerPosition(_autoFrom + (_autoTo - _autoFrom) * t);
  // Summed frame times carry rounding errors, so a total within 1e-5 of the full time counts as
  // arrived instead of costing another frame.
  if (_autoElapsed + 1e-5f < _autoTime) return;
  // Stopped before the end is reported, so a listener can start the next scroll from
  // AutoscrollEnded without having it cancelled here.
  stopAutoScroll();
  setInnerContainerPosition(_autoTo);
  report(EventType::AutoscrollEnded);
  onAutoScrollEnded();
}

// ---- dragging ----

bool ScrollView::onTouchBegan(const Touch& touch) {
  // A touch the base class refuses starts no tracking, and a scroll under way carries on.
  if (!Layout::onTouchBegan(touch)) return false;
  dragBegan(touch);
  return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
  RefPtr<Widget> keep(this);
  Layout::onTouchMoved(touch);
  dragMoved(touch, this);
}

void ScrollView::onTouchEnded(const Touch& touch) {
  RefPtr<Widget> keep(this);
  Layout::onTouchEnded(touch);
  dragEnded();
}

void ScrollView::onTouchCancelled(const Touch& touch) {
  RefPtr<Widget> keep(this);
  Layout::onTouchCancelled(touch);
  dragEnded();
}

// Lets a drag begin on a widget inside the view. The base class receives the event afterwards,
// even when touch is disabled here.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  RefPtr<Widget> keep(this);
  if (isTouchEnabled()) {
    switch (type) {
      case TouchEventType::Began: dragBegan(touch); break;
      case TouchEventType::Moved: dragMoved(touch, sender); break;
      case TouchEventType::Ended:
      case TouchEventType::Canceled: dragEnded(); break;
    }
  }
  Layout::interceptTouchEvent(type, sender, touch);
}

void ScrollView::dragBegan(const Touch& touch) {
  stopAutoScroll();
  _tracking = true;
  _dragged = false;
  // Points are taken in the view's own space, which does not shift when the container moves, so
  // scrolling does not distort the next delta.
  _dragStart = _dragLast = convertToNodeSpace(touch.location);
}

void ScrollView::dragMoved(const Touch& touch, Widget* sender) {
  if (!_tracking) return;
  const Point now = convertToNodeSpace(touch.location);
  const Point moved = now - _dragStart;
  // Straight-line distance from the start, and it must exceed the threshold: at 30, a move of (20,
  // 20) is about 28.3 and stays a press. Once set, _dragged holds even if the finger returns.
  if (!_dragged && std::hypot(moved.x, moved.y) > _dragThreshold) {
    _dragged = true;
    report(EventType::ScrollingBegan);
  }
  Point delta = now - _dragLast;
  // Updated before the threshold is passed too, so the container does not leap when the drag
  // starts. With finger positions 0, 20 and 35 and a threshold of 30, it moves by 15, not 35.
  _dragLast = now;
  if (!_dragged) return;
  if (sender != this && sender != nullptr) sender->setHighlighted(false);
  if (_direction == Direction::Vertical) delta.x = 0;
  if (_direction == Direction::Horizontal) delta.y = 0;
  if (_direction == Direction::None) return;
  setInnerContainerPosition(clampPosition(getInnerContainerPosition() + delta));
  // Sent even when clamping left the container in place; ContainerMoved is not sent in that case.
  report(EventType::Scrolling);
}

void ScrollView::dragEnded() {
  if (!_tracking) return;
  // Cleared before the events go out, so a repeated end is ignored. _dragged keeps its value for
  // isDragged() until the next touch begins.
  _tracking = false;
  if (!_dragged) return;
  report(EventType::ScrollingEnded);
  onDragEnded();
}

void ScrollView::report(EventType type) {
  if (!_callback) return;
  // The listener may install another one while it runs; the copy keeps the running function alive.
  EventCallback callback = _callback;
  callback(this, type);
}

// ---- cloning ----

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
  Layout::copySpecialProperties(model);
  const auto* view = dynamic_cast<const ScrollView*>(model);
  if (view == nullptr) return;
  _direction = view->_direction;
  _bounce = view->_bounce;
  _scrollBar = view->_scrollBar;
  _inertia = view->_inertia;
  _dragThreshold = view->_dragThreshold;
  _callback = view->_callback;
  // Set on the container directly, so the clone copies the model's geometry without reporting
  // ContainerMoved to the callback it has just received.
  _inner->setContentSize(view->_inner->getContentSize());
  _inner->setPosition(view->_inner->getPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
  const auto* view = dynamic_cast<const ScrollView*>(model);
  if (view == nullptr) return;
  // Children that are not widgets are skipped. addChild puts each copy into this view's own
  // container, with the z-order of its source.
  for (Node* child : view->_inner->getChildren())
    if (auto* widget = dynamic_cast<Widget*>(child))
      if (Widget* copy = widget->clone()) addChild(copy, widget->getLocalZOrder());
}

}  // namespace platform
