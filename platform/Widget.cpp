/*
 * Turns raw touches into press states and callbacks, and keeps a widget's size, layout parameters
 * and copies consistent. Touches arrive through a listener that exists only while touch is
 * enabled, and the highlight flag carries the press from one phase to the next: its value at the
 * end decides between release and cancel. Size changes meet in updateContentSize, which picks the
 * size and tells a parent layout. Cloning creates an instance of the right class, then copies
 * properties, then children.
 */
#include "platform/Widget.h"

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/TextureCache.h"

namespace platform {

Widget* Widget::create() { return createAndInit<Widget>(); }

Widget::~Widget() {
  // The listener's handlers hold a raw `this`, so it must leave the dispatcher before the widget
  // is gone.
  if (_listener) Director::getInstance().getEventDispatcher().removeListener(_listener.get());
}

bool Widget::init() {
  if (!Node::init()) return false;
  setCascadeOpacityEnabled(true);
  setAnchorPoint(Point(0.5f, 0.5f));
  return true;
}

// ---- touch ----

void Widget::setTouchEnabled(bool enabled) {
  // Enabling twice would otherwise register a second listener and lose track of the first.
  if (enabled == _touchEnabled) return;
  _touchEnabled = enabled;
  EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
  if (!enabled) {
    if (_listener) dispatcher.removeListener(_listener.get());
    _listener.reset();
    return;
  }
  TouchListener* listener = TouchListener::create();
  if (listener == nullptr) return;
  // The flag may have been set while no listener existed, so each new listener has to be given it.
  listener->setSwallowTouches(_swallowTouches);
  listener->onBegan = [this](const Touch& t) { return onTouchBegan(t); };
  listener->onMoved = [this](const Touch& t) { onTouchMoved(t); };
  listener->onEnded = [this](const Touch& t) { onTouchEnded(t); };
  listener->onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
  _listener = listener;
  dispatcher.addTouchListenerForNode(listener, this);
}

void Widget::setSwallowTouches(bool swallow) {
  _swallowTouches = swallow;
  if (_listener) _listener->setSwallowTouches(swallow);
}

// The touch listener stays registered while the widget is disabled; onTouchBegan turns new touches
// down instead. The state hook runs again even when the value is unchanged.
void Widget::setEnabled(bool enabled) {
  _enabled = enabled;
  applyPressState();
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted == _highlighted) return;
  _highlighted = highlighted;
  applyPressState();
}

void Widget::applyPressState() {
  // Disabled outranks highlighted, so a disabled widget keeps its disabled look whatever the
  // highlight flag says.
  if (!_enabled) onPressStateChangedToDisabled();
  else if (_highlighted) onPressStateChangedToPressed();
  else onPressStateChangedToNormal();
}

bool Widget::isClippingParentContainsPoint(const Point& worldPoint) const {
  for (const Node* up = getParent(); up != nullptr; up = up->getParent()) {
    const auto* layout = dynamic_cast<const Layout*>(up);
    // The qualified call tests the layout's plain node area, bypassing any hitTest override. One
    // clipping ancestor that misses the point is enough to refuse it.
    if (layout && layout->isClippingEnabled() && !layout->Node::hitTest(worldPoint)) return false;
  }
  return true;
}

bool Widget::hitTest(const Point& worldPoint) const { return Node::hitTest(worldPoint); }

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

bool Widget::onTouchBegan(const Touch& touch) {
  if (!_enabled || !_touchEnabled) return false;
  if (!hitTest(touch.location) || !isClippingParentContainsPoint(touch.location)) return false;
  // Handlers may detach the widget and drop its last outside reference; this one keeps it alive
  // until the method returns. The other touch handlers do the same.
  RefPtr<Widget> keep(this);
  _touchBegan = touch.location;
  // The highlight is set before anyone is told, so ancestors and callbacks already see the widget
  // as pressed.
  setHighlighted(true);
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::Began, this, touch);
  pushDownEvent();
  return true;
}

void Widget::onTouchMoved(const Touch& touch) {
  RefPtr<Widget> keep(this);
  _touchMoved = touch.location;
  // Sliding off the widget drops the highlight and sliding back restores it, so a press can still
  // end as a release after a detour.
  setHighlighted(hitTest(touch.location));
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::Moved, this, touch);
  moveEvent();
}

void Widget::onTouchEnded(const Touch& touch) {
  RefPtr<Widget> keep(this);
  _touchEnded = touch.location;
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::Ended, this, touch);
  // Read after the ancestors have had their say, so one that cleared the highlight turns the
  // release into a cancel, and before the next line clears it.
  const bool released = _highlighted;
  setHighlighted(false);
  if (released) releaseUpEvent();
  else cancelUpEvent();
}

// Reports a cancel even if the finger was still inside, so no click follows.
void Widget::onTouchCancelled(const Touch& touch) {
  RefPtr<Widget> keep(this);
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::Canceled, this, touch);
  setHighlighted(false);
  cancelUpEvent();
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  // The sender stays the widget that was touched, however far up the phase travels.
  propagateTouchEvent(type, sender, touch);
}

void Widget::dispatchTouchCallback(TouchEventType type) {
  if (_touchCallback) {
    TouchCallback callback = _touchCallback;  // the callback may replace itself
    callback(this, type);
  }
}

void Widget::pushDownEvent() { dispatchTouchCallback(TouchEventType::Began); }
void Widget::moveEvent() { dispatchTouchCallback(TouchEventType::Moved); }

void Widget::releaseUpEvent() {
  // The touch callback may release the widget, yet the click callback is still read from it
  // afterwards.
  RefPtr<Widget> keep(this);
  dispatchTouchCallback(TouchEventType::Ended);
  if (_clickCallback) {
    ClickCallback callback = _clickCallback;
    callback(this);
  }
}

void Widget::cancelUpEvent() { dispatchTouchCallback(TouchEventType::Canceled); }

// ---- layout parameters and size ----

void Widget::setLayoutParameter(LayoutParameter* parameter) {
  // Null is ignored, so a parameter once set can be replaced but not removed this way.
  if (parameter == nullptr) return;
  if (parameter->getType() == LayoutParameter::Type::Linear) _linearParameter = parameter;
  else _relativeParameter = parameter;
  _lastParameter = parameter;
  notifyLayoutParent();
}

LayoutParameter* Widget::getLayoutParameter(LayoutParameter::Type type) const {
  return type == LayoutParameter::Type::Linear ? _linearParameter.get() : _relativeParameter.get();
}

void Widget::notifyLayoutParent() {
  if (auto* layout = dynamic_cast<Layout*>(getParent())) layout->requestDoLayout();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  _ignoreSize = ignore;
  updateContentSize();
}

void Widget::setContentSize(const Size& size) {
  // The size is remembered even while the widget follows its content. With 100x40 set and a 64x64
  // picture, the widget measures 64x64 while adapting and returns to 100x40 when that is switched
  // off.
  _customSize = size;
  updateContentSize();
}

void Widget::updateContentSize() {
  const Size size = _ignoreSize ? getVirtualRendererSize() : _customSize;
  const bool changed = size != getContentSize();
  // The qualified call is needed: Widget's own setContentSize would come straight back here and
  // recurse without end.
  Node::setContentSize(size);
  onSizeChanged();
  // onSizeChanged runs on every update, but the parent is asked for a new layout only when the
  // size really differs.
  if (changed) notifyLayoutParent();
}

Texture2D* Widget::findPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  Texture2D* texture = TextureCache::getInstance().addImage(path);
  if (texture == nullptr) Log::write("Widget: cannot load picture %s", path.c_str());
  return texture;
}

// ---- cloning ----

Widget* Widget::createCloneInstance() const { return Widget::create(); }

Widget* Widget::clone() const {
  // The virtual call gives the copy the model's own class, provided that class overrides it.
  Widget* copy = createCloneInstance();
  if (copy == nullptr) return nullptr;
  copy->copyProperties(this);
  copy->copyClonedWidgetChildren(this);
  return copy;
}

void Widget::copyProperties(const Widget* model) {
  setPosition(model->getPosition());
  setAnchorPoint(model->getAnchorPoint());
  setScaleX(model->getScaleX());
  setScaleY(model->getScaleY());
  setRotation(model->getRotation());
  setVisible(model->isVisible());
  setOpacity(model->getOpacity());
  setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
  setTag(model->getTag());
  setName(model->getName());
  setLocalZOrder(model->getLocalZOrder());
  // Set directly, so that no state hook runs before the subclass properties are in place;
  // applyPressState at the end shows the final state. The model's highlight is not copied.
  _enabled = model->_enabled;
  // Goes through the setter so that the copy registers a listener of its own, bound to itself.
  setTouchEnabled(model->_touchEnabled);
  setSwallowTouches(model->_swallowTouches);
  _propagateTouchEvents = model->_propagateTouchEvents;
  _flippedX = model->_flippedX;
  _flippedY = model->_flippedY;
  _touchCallback = model->_touchCallback;
  _clickCallback = model->_clickCallback;
  // Cloned rather than shared, so that changing the copy's parameter leaves the model's alone.
  if (model->_linearParameter) _linearParameter = model->_linearParameter->clone();
  if (model->_relativeParameter) _relativeParameter = model->_relativeParameter->clone();
  // Finds which of the model's two parameters was set last and points at the copy's clone of that
  // one, not at the model's object.
  if (model->_lastParameter)
    _lastParameter = model->_lastParameter == model->_linearParameter ? _linearParameter : _relativeParameter;
  // Must come before updateContentSize, because a subclass's renderer size can depend on what is
  // copied here.
  copySpecialProperties(model);
  _ignoreSize = model->_ignoreSize;
  _customSize = model->_customSize;
  updateContentSize();
  applyPressState();
}

void Widget::copySpecialProperties(const Widget*) {}

// Each child widget is cloned with its own subtree and keeps its z-order. Children that are plain
// nodes are left out of the copy.
void Widget::copyClonedWidgetChildren(const Widget* model) {
  for (Node* child : model->getChildren())
    if (auto* widget = dynamic_cast<Widget*>(child))
      if (Widget* copy = widget->clone()) addChild(copy, widget->getLocalZOrder());
}

}  // namespace platform
