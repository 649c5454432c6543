#pragma once

#include <functional>

#include "platform/ColorLayer.h"
#include "platform/Margin.h"
#include "platform/Touch.h"
#include "platform/VBox.h"
#include "platform/Widget.h"

// The base of every modal popup: an invisible full-screen layer that
// swallows every touch, a black layer that dims what lies below (fading to
// alpha 153 in 0.25 s once shown), and a framed box in the middle of the
// visible area that grows as elements are added.
//
// Scale, position, anchor and rotation act on the box alone, so a caller can
// scale, raise or turn the box while the dimming keeps covering the screen.
//
// Closing: a popup answers at most once. Once an answer is under way (a
// button pressed, an item chosen, a touch that closes it) the popup is
// closing: further taps, on its buttons or anywhere, do nothing, and its
// listener keeps swallowing them until it is gone. The popup stays alive
// through its callback even when the callback removes it or replaces the
// scene.
class PopupBox : public platform::ColorLayer {
 public:
  static PopupBox* create();

  using Node::setAnchorPoint;
  using Node::setPosition;
  void setScale(float scale) override;
  platform::Point getPosition() const override;
  void setPosition(float x, float y) override;
  void setAnchorPoint(const platform::Point& anchor) override;
  void setRotation(float degrees) override;

  bool init() override;
  // Claims the touch; nothing else happens.
  virtual bool onTouchBegan(const platform::Touch& touch);
  // Adds the widget to the box, growing the box by the widget's size plus
  // the margin of its layout parameter (or the margin given). The margin
  // only counts for the size; the widget's own parameter places it.
  virtual void addElement(platform::Widget* widget);
  virtual void addElement(platform::Widget* widget, const platform::Margin& margin);
  // The box's rectangle in the popup's coordinates.
  virtual platform::Rect getInnerBoundingBox() const;

  bool isClosing() const { return closing; }
  platform::ColorLayer* getDimLayer() const { return dimLayer; }
  platform::VBox* getInnerBox() const { return innerBox; }

 protected:
  // Marks the popup as closing; false when it already was (the caller then
  // does nothing).
  bool beginClosing();
  // The common way out of a button: once only, run the answer (when there is
  // one) and remove the popup from its parent.
  void answerAndClose(const std::function<void()>& answer);
  // Removes the popup at the next update of its actions (once only).
  void closeBySelfRemoval();

  platform::ColorLayer* dimLayer = nullptr;  // child
  platform::VBox* innerBox = nullptr;        // child

 private:
  bool closing = false;
};
