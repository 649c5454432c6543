/*
 * Reuses the popup's box as a fixed canvas of 1080 by 1920 and places a heading, a picture and a
 * footnote on it by coordinates. The base is initialized first, because its frame, layout and
 * dimming are then replaced here.
 */
#include "ui/NoticeIndicator.h"

#include "platform/FadeTo.h"
#include "platform/ImageView.h"
#include "services/Localization.h"
#include "ui/PopupLook.h"

using platform::Point;
using platform::Size;

namespace {

constexpr float HEADING_SIZE = 80;
constexpr float FOOTNOTE_SIZE = 48;
constexpr uint8_t NOTICE_DIM_ALPHA = 229;

}  // namespace

bool NoticeIndicator::initNotice(const std::string& headingKey, const std::string& picture) {
  if (!PopupBox::init()) return false;
  // With the box's own vertical layout the positions set below would not hold.
  innerBox->setLayoutType(platform::Layout::Type::Absolute);
  innerBox->removeBackGroundImage();
  innerBox->setBackGroundImageScale9Enabled(false);
  innerBox->setContentSize(Size(1080, 1920));

  Localization* localization = Localization::getInstance();
  platform::Text* heading = PopupLook::makeNotice(localization->getLocalizationString(headingKey), HEADING_SIZE);
  platform::ImageView* image = platform::ImageView::create(picture);
  platform::Text* footnote =
      PopupLook::makeNotice(localization->getLocalizationString("Click to continue"), FOOTNOTE_SIZE);
  if (heading == nullptr || image == nullptr || footnote == nullptr) return false;
  heading->setAnchorPoint(Point(0.5f, 1.0f));
  heading->setPosition(540, 1780);
  // Added directly, since addElement would enlarge the fixed canvas.
  innerBox->addChild(heading);
  image->setAnchorPoint(Point(0.5f, 0.5f));
  image->setPosition(540, 840);
  innerBox->addChild(image);
  footnote->setPosition(540, 62);
  innerBox->addChild(footnote);

  // The base has already started a fade to its lighter dimming, which would compete with the new
  // one.
  dimLayer->stopAllActions();
  dimLayer->runAction(platform::FadeTo::create(0.25f, NOTICE_DIM_ALPHA));
  return true;
}

bool NoticeIndicator::onTouchBegan(const platform::Touch&) {
  // Further touches before the removal are harmless, as closing starts only once.
  closeBySelfRemoval();
  return true;
}
