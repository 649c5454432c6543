/*
 * Provides the common base of the popups: a touch listener that blocks what lies below, a fading
 * dim layer, and a centred box that grows with its elements. Transform calls on the popup are
 * passed on to the box, so the dimming stays in place. Closing goes through one flag, which both
 * closing methods check through beginClosing. One of them removes the popup at once after an
 * answer, the other leaves the removal to an action.
 */
#include "ui/PopupBox.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/FadeTo.h"
#include "platform/RemoveSelf.h"
#include "platform/TouchListener.h"

using platform::Color;
using platform::Director;
using platform::Margin;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::Widget;

namespace {

// 153 of 255 darkens the scene by 60 percent.
constexpr uint8_t DIM_ALPHA = 153;
constexpr float DIM_SECONDS = 0.25f;
const char* const FRAME_PICTURE = "common/B2popupbox9_66x66_294x194_2@3x.png";

}  // namespace

PopupBox* PopupBox::create() { return platform::createAndInit<PopupBox>(); }

// The box transforms stand in for the popup's own until the box exists, so
// the base initializer's own settings still land on the layer.
void PopupBox::setScale(float scale) {
  if (innerBox == nullptr) return ColorLayer::setScale(scale);
  innerBox->setScale(scale);
}

Point PopupBox::getPosition() const {
  if (innerBox == nullptr) return ColorLayer::getPosition();
  return innerBox->getPosition();
}

void PopupBox::setPosition(float x, float y) {
  if (innerBox == nullptr) return ColorLayer::setPosition(x, y);
  innerBox->setPosition(x, y);
}

void PopupBox::setAnchorPoint(const Point& anchor) {
  if (innerBox == nullptr) return ColorLayer::setAnchorPoint(anchor);
  innerBox->setAnchorPoint(anchor);
}

void PopupBox::setRotation(float degrees) {
  if (innerBox == nullptr) return ColorLayer::setRotation(degrees);
  innerBox->setRotation(degrees);
}

bool PopupBox::init() {
  if (!ColorLayer::init(Color(0, 0, 0, 0))) return false;

  platform::TouchListener* listener = platform::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onBegan = [this](const platform::Touch& touch) { return onTouchBegan(touch); };
  Director::getInstance().getEventDispatcher().addTouchListenerForNode(listener, this);

  // The popup's own colour stays transparent; with the dimming in a child, subclasses can hide or
  // refade it alone.
  dimLayer = ColorLayer::create(Color(0, 0, 0, 0));
  if (dimLayer == nullptr) return false;
  addChild(dimLayer);
  dimLayer->runAction(platform::FadeTo::create(DIM_SECONDS, DIM_ALPHA));

  innerBox = platform::VBox::create();
  if (innerBox == nullptr) return false;
  innerBox->setBackGroundImage(FRAME_PICTURE);
  innerBox->setBackGroundImageScale9Enabled(true);
  // The stretching part runs from 66 to 66 + 228 = 294 across and from 66 to 66 + 128 = 194 along
  // the height, so the corners keep their shape at any box size.
  innerBox->setBackGroundImageCapInsets(Rect(66, 66, 228, 128));
  innerBox->setAnchorPoint(Point(0.5f, 0.5f));
  const auto& director = Director::getInstance();
  const Size visible = director.getVisibleSize();
  const Point origin = director.getVisibleOrigin();
  innerBox->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  // Starts empty, because addElement adds to this size.
  innerBox->setContentSize(Size(0, 0));
  addChild(innerBox);
  return true;
}

bool PopupBox::onTouchBegan(const platform::Touch&) { return true; }

void PopupBox::addElement(Widget* widget) {
  if (widget == nullptr) return;
  const platform::LayoutParameter* parameter = widget->getLayoutParameter();
  addElement(widget, parameter != nullptr ? parameter->getMargin() : Margin());
}

// The margin given here only makes room in the box and is not stored in the widget, so spacing
// between elements must also be in the widget's layout parameter.
void PopupBox::addElement(Widget* widget, const Margin& margin) {
  if (widget == nullptr) return;
  const Size box = innerBox->getContentSize();
  const Size size = widget->getContentSize();
  // The width is that of the widest element, the height is a sum. An element needing 620 by 458
  // followed by one needing 520 by 80 gives a box of 620 by 538.
  const float width = std::max(box.width, size.width + margin.left + margin.right);
  const float height = box.height + size.height + margin.top + margin.bottom;
  innerBox->setContentSize(Size(width, height));
  innerBox->addChild(widget);
}

Rect PopupBox::getInnerBoundingBox() const { return innerBox->getBoundingBox(); }

// The flag is never cleared, so a popup can close only once; false tells the caller that closing
// is already under way.
bool PopupBox::beginClosing() {
  if (closing) return false;
  closing = true;
  return true;
}

void PopupBox::answerAndClose(const std::function<void()>& answer) {
  if (!beginClosing()) return;
  // The answer may itself remove the popup, so this reference keeps it alive through the removal
  // below.
  platform::RefPtr<PopupBox> keep(this);
  if (answer) answer();
  removeFromParent();
}

void PopupBox::closeBySelfRemoval() {
  if (!beginClosing()) return;
  // The popup stays in place until the action runs, which makes this usable from inside its own
  // touch handler.
  runAction(platform::RemoveSelf::create());
}
