#pragma once

#include <functional>

#include "platform/LayoutParameter.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/Texture2D.h"
#include "platform/Touch.h"
#include "platform/TouchListener.h"

namespace platform {

// The base of every interface widget: touch handling with press states,
// callbacks, layout parameters, content-size adaptation and cloning.
//
// Touches: a touch-enabled widget has its own scene-graph listener, so the
// topmost widget under a finger hears it first; by default it swallows what
// it claims. It claims a touch that begins on its area (and inside every
// clipping layout above it) while it is enabled; visibility and being on
// stage are the dispatcher's checks, and opacity plays no part (a
// transparent widget still answers). A press ends as a release when the
// finger lifts inside the widget and as a cancel otherwise; a release fires
// the touch callback with Ended, then the click callback.
//
// Propagation: each phase is also handed to the nearest widget ancestor's
// interceptTouchEvent (and on up the chain) unless propagation is off, so a
// list view sees touches on its rows' buttons and can select the row or
// cancel the button's press when the finger starts to scroll.
//
// Size: a widget that adapts to its content (ignoreContentAdaptWithSize
// true: pictures, texts) takes its renderer's size and ignores
// setContentSize; otherwise the size set is kept.
//
// Opacity cascades from a widget to its children (a button's children fade
// with it); plain nodes and layers keep the core's no-cascade default.
class Widget : public Node {
 public:
  enum class TouchEventType { Began, Moved, Ended, Canceled };
  using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Widget* sender)>;

  static Widget* create();
  ~Widget() override;
  bool init() override;

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchEnabled; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return _swallowTouches; }
  void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
  bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return _highlighted; }

  void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
  void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

  // One parameter of each kind is kept; setting one in a layout lays the
  // layout out again. getLayoutParameter() is the one set last.
  void setLayoutParameter(LayoutParameter* parameter);
  LayoutParameter* getLayoutParameter() const { return _lastParameter.get(); }
  LayoutParameter* getLayoutParameter(LayoutParameter::Type type) const;

  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
  void setContentSize(const Size& size) override;
  // The size the widget's own picture or text wants.
  virtual Size getVirtualRendererSize() const { return _customSize; }
  const Size& getCustomSize() const { return _customSize; }

  virtual void setFlippedX(bool flipped) { _flippedX = flipped; }
  bool isFlippedX() const { return _flippedX; }
  virtual void setFlippedY(bool flipped) { _flippedY = flipped; }
  bool isFlippedY() const { return _flippedY; }

  const Point& getTouchBeganPosition() const { return _touchBegan; }
  const Point& getTouchMovePosition() const { return _touchMoved; }
  const Point& getTouchEndPosition() const { return _touchEnded; }

  // An autoreleased copy with the same properties, callbacks, layout
  // parameters and (cloned) widget children.
  Widget* clone() const;

  bool hitTest(const Point& worldPoint) const override;
  bool isClippingParentContainsPoint(const Point& worldPoint) const;
  // The nearest ancestor that is a widget.
  Widget* getWidgetParent() const;

  // Listener entry points (public so tests and containers can drive them).
  virtual bool onTouchBegan(const Touch& touch);
  virtual void onTouchMoved(const Touch& touch);
  virtual void onTouchEnded(const Touch& touch);
  virtual void onTouchCancelled(const Touch& touch);
  // A descendant's touch phase; the default hands it further up.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);

 protected:
  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  virtual void pushDownEvent();
  virtual void moveEvent();
  // The step that reports a completed press.
  virtual void releaseUpEvent();
  virtual void cancelUpEvent();
  // Recomputes the content size (renderer or custom) after a change.
  void updateContentSize();
  virtual void onSizeChanged() {}

  virtual Widget* createCloneInstance() const;
  virtual void copySpecialProperties(const Widget* model);
  virtual void copyClonedWidgetChildren(const Widget* model);
  void propagateTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);
  // A picture for a widget through the texture cache (so a cache key works
  // as a path): null for "" and, logged, for a picture that cannot be read.
  static Texture2D* findPicture(const std::string& path);
  void dispatchTouchCallback(TouchEventType type);

  bool _ignoreSize = false;

 private:
  void copyProperties(const Widget* model);
  void applyPressState();
  void notifyLayoutParent();

  bool _enabled = true;
  bool _touchEnabled = false;
  bool _swallowTouches = true;
  bool _propagateTouchEvents = true;
  bool _highlighted = false;
  bool _flippedX = false;
  bool _flippedY = false;
  Size _customSize;
  Point _touchBegan;
  Point _touchMoved;
  Point _touchEnded;
  RefPtr<TouchListener> _listener;
  TouchCallback _touchCallback;
  ClickCallback _clickCallback;
  RefPtr<LayoutParameter> _linearParameter;
  RefPtr<LayoutParameter> _relativeParameter;
  RefPtr<LayoutParameter> _lastParameter;
};

}  // namespace platform
