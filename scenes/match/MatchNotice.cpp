/*
 * Builds the notice buttons and puts them on a scene. make() creates one complete with its own
 * ending, a sequence of wait, fade and removal, so no caller has to take it down. The show methods
 * differ in where the notice goes: the interface layer, above all of a scene, or the scene running
 * at a later frame. Creating the button can fail, and then nothing is added.
 */
#include "scenes/match/MatchNotice.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FadeOut.h"
#include "platform/Log.h"
#include "platform/RemoveSelf.h"
#include "platform/Sequence.h"
#include "services/Localization.h"
#include "services/UserData.h"
#include "ui/UIScene.h"

platform::Button* MatchNotice::make(const std::string& key, float wait, const platform::Point& position,
                                    float rotation) {
  platform::Button* button = platform::Button::create("common/button3.png");
  if (button == nullptr) return nullptr;
  button->setZoomScale(0);
  button->setTouchEnabled(false);
  button->setTitleText(Localization::getInstance()->getLocalizationString(key));
  button->setTitleFontSize(60);
  // Comes after the text and the font size, since the fitting measures the title as it then
  // stands.
  fitTitle(button);
  button->setTitleColor(platform::Color(240, 213, 172));
  // Lets the fade of the button reach its title, which would otherwise stay opaque until the
  // removal.
  button->setCascadeOpacityEnabled(true);
  button->setPosition(position);
  button->setRotation(rotation);
  // With a wait of 1 the notice is gone after 1.5 seconds.
  button->runAction(platform::Sequence::create(
      {platform::Delay::create(wait), platform::FadeOut::create(FADE_SECONDS), platform::RemoveSelf::create()}));
  return button;
}

platform::Button* MatchNotice::show(UIScene* scene, const std::string& key, float wait, const platform::Point& position,
                                    float rotation) {
  if (scene == nullptr) return nullptr;
  platform::Button* button = make(key, wait, position, rotation);
  if (button != nullptr) scene->addUIChild(button);
  return button;
}

platform::Button* MatchNotice::showOnTop(platform::Scene* scene, const std::string& key, float wait) {
  if (scene == nullptr) return nullptr;
  const platform::Rect visible = platform::Director::getInstance().getVisibleRect();
  platform::Button* button = make(key, wait, platform::Point(visible.getMidX(), visible.getMidY()));
  if (button != nullptr) scene->addChild(button, ON_TOP);
  return button;
}

void MatchNotice::showOnNextScene(const std::string& key, float wait) {
  // Posted now, it runs at the next frame, after this frame's scene change.
  platform::Director::getInstance().getScheduler().postToMainThread(
      [key, wait]() { showOnTop(platform::Director::getInstance().getRunningScene(), key, wait); });
}

void MatchNotice::tellStoreCannotBeWritten(platform::Scene* scene) {
  constexpr float kWait = 4;
  // Asked first, so a refused call neither logs nor shows anything.
  if (!UserData::getInstance()->claimCannotWriteNotice()) return;
  platform::Log::write("MatchNotice: the player is told that saved data cannot be read or written");
  if (scene != nullptr) {
    showOnTop(scene, STORE_CANNOT_BE_WRITTEN, kWait);
    return;
  }
  showOnNextScene(STORE_CANNOT_BE_WRITTEN, kWait);
}

void MatchNotice::fitTitle(platform::Button* notice) {
  if (notice == nullptr) return;
  // A bar 800 wide leaves 640 between its two ends of 80.
  const float room = notice->getContentSize().width - 2 * BAR_END;
  platform::Label* title = notice->getTitleLabel();
  float size = notice->getTitleFontSize();
  const float width = title->getContentSize().width;
  // Past this line the width exceeds a room above 0, so the division below is by a positive
  // number.
  if (room <= 0 || width <= room) return;
  // The width follows the size closely; the steps after the first catch
  // what rounding leaves over.
  size = std::max(SMALLEST_TITLE, std::floor(size * room / width));
  // From size 60, a width of 800 and a room of 640 give 48; a width of 2000 would give 19, so the
  // smallest size, 24, is used and the title may still be too wide.
  notice->setTitleFontSize(size);
  while (title->getContentSize().width > room && size > SMALLEST_TITLE) notice->setTitleFontSize(--size);
}
