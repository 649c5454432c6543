/*
 * Small stateless helpers that build widgets for the research scenes and attach them to the scene
 * passed in. makeButton is the base that addExitButton builds on, and bottomRowY measures the
 * button addExitButton returns, so the Exit button has to exist before another control can be
 * lined up with it. Failure is reported by a null pointer, which callers must test before using
 * the result.
 */
#include "scenes/research/ResearchLook.h"

#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FadeOut.h"
#include "platform/RemoveSelf.h"
#include "platform/Sequence.h"
#include "services/Localization.h"
#include "ui/UIScene.h"

namespace {

constexpr float TOAST_TITLE_SIZE = 60;
constexpr float TOAST_FADE = 0.5f;

}  // namespace

// With no Localization instance the key itself is returned, so a title still gets readable text.
std::string ResearchLook::localized(const std::string& key) {
  Localization* texts = Localization::getInstance();
  return texts != nullptr ? texts->getLocalizationString(key) : key;
}

platform::Button* ResearchLook::makeButton(const std::string& picture, const std::string& titleKey,
                                           const platform::Color& color) {
  platform::Button* button = platform::Button::create(picture);
  // The texture is tested as well as the pointer, so a button object that came without its picture
  // counts as a failure too.
  if (button == nullptr || button->getNormalTexture() == nullptr) return nullptr;
  if (!titleKey.empty()) {
    button->setTitleText(localized(titleKey));
    button->setTitleFontSize(TITLE_SIZE);
    button->setTitleColor(color);
  }
  return button;
}

platform::Button* ResearchLook::addExitButton(UIScene* scene) {
  platform::Button* exit = makeButton("common/menu.png", "Exit", EXIT_COLOR);
  if (exit == nullptr) return nullptr;
  exit->setAnchorPoint(platform::Point(0, 0));
  exit->setPosition(scene->getBGOrigin().x, scene->getBGOrigin().y + EDGE);
  exit->addClickEventListener([](platform::Widget*) { platform::Director::getInstance().popScene(); });
  scene->addBGChild(exit);
  return exit;
}

// Adding half the size gives the centre only because addExitButton anchors the button at its
// bottom-left corner. For example, a button at y 20 with height 64 has its centre at 52 in
// background units, and that point is then converted to the interface layer.
float ResearchLook::bottomRowY(UIScene* scene, const platform::Button* exit) {
  const platform::Size size = exit->getContentSize();
  const platform::Point centre(exit->getPosition().x + size.width / 2, exit->getPosition().y + size.height / 2);
  return scene->convertFromBGToUI(centre).y;
}

platform::Button* ResearchLook::toast(UIScene* scene, const std::string& key, const platform::Point& at, float wait) {
  platform::Button* notice = platform::Button::create("common/button3.png");
  if (notice == nullptr) return nullptr;
  notice->setZoomScale(0);
  // A notice must not swallow the tap of a move on the board under it.
  notice->setTouchEnabled(false);
  notice->setTitleText(localized(key));
  notice->setTitleFontSize(TOAST_TITLE_SIZE);
  notice->setTitleColor(TITLE_COLOR);
  notice->setPosition(at);
  notice->setName("toast");
  scene->addUIChild(notice, 10);
  // RemoveSelf has to come last, since the steps before it still act on the notice. With a wait of
  // 2 the notice is gone after 2.5 seconds, so the returned pointer must not be used beyond that.
  notice->runAction(platform::Sequence::create(
      {platform::Delay::create(wait), platform::FadeOut::create(TOAST_FADE), platform::RemoveSelf::create()}));
  return notice;
}
