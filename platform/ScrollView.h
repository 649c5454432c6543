#pragma once

#include <functional>

#include "platform/Layout.h"

namespace platform {

// A clipped view on a larger inner container that the finger drags.
//
// Content added to the scroll view goes into the inner container (add,
// remove and lookup by name or tag all work on it). The inner container is
// at least as large as the view and starts with its top edge on the view's
// top edge. Its position is its lower-left corner in the view: vertically
// y runs from (view height - inner height), the top, up to 0, the bottom;
// horizontally x runs from 0, the left end, down to (view width - inner
// width).
//
// Dragging: a touch on the view or on a widget inside it becomes a drag
// once it has moved more than dragThreshold() units; from then on the
// container follows the finger along the scroll direction, clamped to its
// range, and the press of a widget under the finger is cancelled (it ends
// without a click). There is no inertia and no visual bounce in this core:
// the bounce flag is kept for a renderer, the container stops where the
// finger leaves it.
//
// Events: ContainerMoved whenever the container's position changes (jumps,
// drags and animated scrolls), Scrolling during drags, ScrollingBegan and
// ScrollingEnded around a drag, AutoscrollEnded when an animated scroll
// arrives.
class ScrollView : public Layout {
 public:
  enum class Direction { None, Vertical, Horizontal, Both };
  enum class EventType { ContainerMoved, Scrolling, ScrollingBegan, ScrollingEnded, AutoscrollEnded };
  using EventCallback = std::function<void(ScrollView* sender, EventType type)>;

  static constexpr float kDefaultDragThreshold = 30;

  static ScrollView* create();
  bool init() override;

  void setDirection(Direction direction) { _direction = direction; }
  Direction getDirection() const { return _direction; }
  Layout* getInnerContainer() const { return _inner.get(); }
  void setInnerContainerSize(const Size& size);
  Size getInnerContainerSize() const;
  void setInnerContainerPosition(const Point& position);
  Point getInnerContainerPosition() const;

  void setBounceEnabled(bool enabled) { _bounce = enabled; }
  bool isBounceEnabled() const { return _bounce; }
  void setScrollBarEnabled(bool enabled) { _scrollBar = enabled; }
  bool isScrollBarEnabled() const { return _scrollBar; }
  void setInertiaScrollEnabled(bool enabled) { _inertia = enabled; }
  bool isInertiaScrollEnabled() const { return _inertia; }
  void setDragThreshold(float distance) { _dragThreshold = distance; }
  float dragThreshold() const { return _dragThreshold; }

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // 0 the top (left), 100 the bottom (right).
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void scrollToTop(float seconds, bool attenuated);
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
  bool isAutoScrolling() const { return _autoScrolling; }
  void stopAutoScroll();
  // Whether the touch in progress (or the last one) became a drag.
  bool isDragged() const { return _dragged; }

  void addEventListener(EventCallback callback) { _callback = std::move(callback); }

  using Layout::addChild;
  void addChild(Node* child, int localZOrder) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren(bool cleanup = true) override;
  Node* getChildByTag(int tag) const override;
  Node* getChildByName(const std::string& name) const override;

  bool onTouchBegan(const Touch& touch) override;
  void onTouchMoved(const Touch& touch) override;
  void onTouchEnded(const Touch& touch) override;
  void onTouchCancelled(const Touch& touch) override;
  void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;

 protected:
  void onSizeChanged() override;
  void startAutoScroll(const Point& target, float seconds, bool attenuated);
  // Inner positions allowed along each axis.
  Point clampPosition(const Point& position) const;
  virtual void onDragEnded() {}
  virtual void onAutoScrollEnded() {}
  void report(EventType type);
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void copyClonedWidgetChildren(const Widget* model) override;

 private:
  void dragBegan(const Touch& touch);
  void dragMoved(const Touch& touch, Widget* sender);
  void dragEnded();
  void stepAutoScroll(float dt);

  RefPtr<Layout> _inner;
  Direction _direction = Direction::Vertical;
  bool _bounce = false;
  bool _scrollBar = true;
  bool _inertia = true;
  float _dragThreshold = kDefaultDragThreshold;
  bool _tracking = false;
  bool _dragged = false;
  Point _dragStart;
  Point _dragLast;
  bool _autoScrolling = false;
  bool _attenuated = false;
  Point _autoFrom;
  Point _autoTo;
  float _autoTime = 0;
  float _autoElapsed = 0;
  EventCallback _callback;
};

}  // namespace platform
