/*
 * Builds the popup as a column of card, text and OK button on top of what PopupBox::init sets up,
 * and passes a tap on OK to the owner's callback. The owner sets the callback and may change the
 * text after create.
 */
#include "scenes/beginner/OverView.h"

#include "platform/FadeTo.h"
#include "platform/ImageView.h"
#include "platform/RefPtr.h"
#include "services/Localization.h"
#include "ui/PopupLook.h"

using platform::Margin;
using platform::Point;
using platform::Size;

namespace {

const char* const kCard = "common/beginner/E2.1gif.png";
const char* const kMedal = "common/beginner/E2.7pic1.png";
const char* const kMessage = "Congratulations on your successful completion of this chapter.";

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

OverView* OverView::create() { return platform::createAndInit<OverView>(); }

bool OverView::init() {
  if (!PopupBox::init()) return false;
  // Stops what the base class may have started on the layer, so that only this fade sets its
  // opacity. DIM_ALPHA 229 of 255 is about 90 per cent.
  dimLayer->stopAllActions();
  dimLayer->runAction(platform::FadeTo::create(0.25f, DIM_ALPHA));
  innerBox->removeBackGroundImage();

  platform::ImageView* card = platform::ImageView::create(kCard);
  platform::ImageView* medal = platform::ImageView::create(kMedal);
  _text = platform::Text::create(text(kMessage), "", 80);
  _ok = PopupLook::makeButton("common/button1.png", text("OK"));
  if (card == nullptr || medal == nullptr || _text == nullptr || _ok == nullptr) return false;

  const Size cardSize = card->getContentSize();
  medal->setPosition(cardSize.width / 2, cardSize.height / 2);
  card->addChild(medal);
  card->setLayoutParameter(PopupLook::centred());
  addElement(card);

  _text->setTextColor(platform::Color(240, 213, 172));
  _text->setTextAreaSize(Size(900, 0));
  _text->setTextHorizontalAlignment(platform::TextHAlignment::Center);
  _text->setTextVerticalAlignment(platform::TextVAlignment::Center);
  _text->setLayoutParameter(PopupLook::centred(Margin(0, 108, 0, 200)));
  addElement(_text);

  _ok->setTitleFontSize(60);
  _ok->setLayoutParameter(PopupLook::centred());
  _ok->addClickEventListener([this](platform::Widget*) { onOk(); });
  addElement(_ok);
  return true;
}

void OverView::leaveDimmingToTheOneBelow() {
  // init has started a fade to DIM_ALPHA; without stopping it the layer would darken again after
  // the opacity is set to 0. Call this after init.
  dimLayer->stopAllActions();
  dimLayer->setOpacity(0);
}

// The callback leaves the scene; a second tap before the frame ends must not
// pop or replace a second time (that would take the lesson map along).
void OverView::onOk() {
  // Without a callback this returns before _answered is set, so a callback set later still works.
  if (!_callback || _answered) return;
  _answered = true;
  // The callback may drop the last other reference to this popup; holding one here keeps the
  // popup, and the function object being run, alive until it returns.
  platform::RefPtr<OverView> keep(this);
  _callback();
}
