/*
 * Builds a popup with a heart picture, a message, an OK button and a corner close button. If the
 * base box fails to initialise or one of the four widgets is missing, init returns false before
 * adding any of them. Both buttons end in answerAndClose: OK hands it a function that runs the
 * stored callback, the close button hands it none.
 */
#include "scenes/beginner/AdConfirmView.h"

#include "platform/FadeTo.h"
#include "platform/ImageView.h"
#include "platform/RelativeLayoutParameter.h"
#include "services/Localization.h"
#include "ui/PopupLook.h"

using platform::Margin;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

const platform::Color kLight(247, 241, 229);

}  // namespace

AdConfirmView* AdConfirmView::create(const std::string& message) {
  return platform::createAndInit<AdConfirmView>(message);
}

bool AdConfirmView::init(const std::string& message) {
  if (!PopupBox::init()) return false;
  dimLayer->stopAllActions();
  // Actions already running on the dim layer are stopped first, as a fade still in progress would
  // compete with this one.
  dimLayer->runAction(platform::FadeTo::create(0.25f, 229));
  innerBox->setBackGroundImage(FRAME);
  innerBox->setBackGroundImageScale9Enabled(true);
  innerBox->setBackGroundImageCapInsets(Rect(66, 66, 228, 128));

  platform::ImageView* heart = platform::ImageView::create("common/beginner/E1picstar@3x.png");
  _message = platform::Text::create(message, "", 80);
  _ok = platform::Button::create("common/D3btn@3x.png");
  _close = platform::Button::create("common/B3close@3x.png");
  if (heart == nullptr || _message == nullptr || _ok == nullptr || _close == nullptr) return false;

  heart->setLayoutParameter(PopupLook::centred(Margin(0, 40, 0, 10)));
  addElement(heart);
  _message->setTextColor(kLight);
  _message->setTextAreaSize(Size(800, 0));
  _message->setTextHorizontalAlignment(platform::TextHAlignment::Center);
  _message->setTextVerticalAlignment(platform::TextVAlignment::Center);
  _message->setLayoutParameter(PopupLook::centred(Margin(0, 0, 0, 50)));
  addElement(_message, Margin(60, 0, 60, 50));

  _ok->setTitleText(Localization::getInstance()->getLocalizationString("OK"));
  _ok->setTitleFontSize(80);
  _ok->setTitleColor(kLight);
  _ok->setLayoutParameter(PopupLook::centred(Margin(0, 316, 0, 0)));
  // The button hangs below the frame: the frame keeps the size it had, and
  // its anchor moves so that frame and button together stay centred.
  const Size before = innerBox->getContentSize();
  addElement(_ok);
  const Size after = innerBox->getContentSize();
  innerBox->setContentSize(before);
  // The anchor is a fraction of the frame's height, so half the growth is divided by that height,
  // which must not be zero. A frame of 800 that grew to 1000 loses 200 / 2 / 800 = 0.125, so 0.5
  // becomes 0.375 and the frame sits 100 higher.
  if (before.height > 0) {
    const Point anchor = innerBox->getAnchorPoint();
    innerBox->setAnchorPoint(Point(anchor.x, anchor.y - (after.height - before.height) / 2 / before.height));
  }

  // A relative parameter keeps the vertical box from laying it out.
  _close->setLayoutParameter(platform::RelativeLayoutParameter::create());
  _close->setPosition(before.width - 70, before.height - 45);
  innerBox->addChild(_close);

  _ok->addClickEventListener([this](platform::Widget*) {
    // _confirm is tested when the answer runs, so a callback set after init still counts.
    answerAndClose([this]() {
      if (_confirm) _confirm();
    });
  });
  _close->addClickEventListener([this](platform::Widget*) { answerAndClose(nullptr); });
  return true;
}
