/*
 * Runs a lesson as a row of pages behind an opening card. init builds the hidden page view and the
 * card, whose action sequence ends in onCardFinished; that shows the pages, makes the buttons and
 * starts the first page. Next and Prev then scroll the page view, and its change event stops all
 * pages and starts the current one. _pages and the view hold the same pages in the same order, so
 * one index serves both.
 */
#include "scenes/beginner/BeginnerBaseScene.h"

#include <algorithm>

#include "platform/CallFunction.h"
#include "platform/Color.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FadeOut.h"
#include "platform/FadeTo.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/RelativeLayoutParameter.h"
#include "platform/RemoveSelf.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/VBox.h"
#include "scenes/beginner/OverView.h"
#include "services/Localization.h"

using platform::Director;
using platform::Point;
using platform::Size;

namespace {

const char* const kBackground = "common/beginner/E2bg.png";
const char* const kCardPicture = "common/beginner/E2.1gif.png";
const char* const kPageButton = "common/D2btn_w64@3x.png";
const platform::Color kCardInk(45, 19, 4);
const platform::Color kPageTitle(240, 213, 172);
const platform::Color kExitTitle(231, 204, 143);
constexpr float kTitleGap = 31;
// Seconds of a fade and of the delay that waits for it; a shorter delay would start the next step
// before the fade is done.
constexpr float kFade = 0.5f;

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

platform::RelativeLayoutParameter* centredInParent() {
  auto* parameter = platform::RelativeLayoutParameter::create();
  parameter->setAlign(platform::RelativeLayoutParameter::Align::CenterInParent);
  return parameter;
}

platform::LinearLayoutParameter* centredAcross(float top) {
  auto* parameter = platform::LinearLayoutParameter::create();
  parameter->setGravity(platform::LinearLayoutParameter::Gravity::CenterHorizontal);
  parameter->setMargin(platform::Margin(0, top, 0, 0));
  return parameter;
}

}  // namespace

// The members are set before the two builders run, because these read them. A missing background
// is tolerated, but a null page or a missing card widget makes init return false.
bool BeginnerBaseScene::init(int lesson, const std::string& title, const std::vector<Page*>& pages) {
  if (!UIScene::init()) return false;
  if (platform::Sprite* background = platform::Sprite::create(kBackground)) {
    const Size visible = getVisibleSize();
    const Point origin = getVisibleOrigin();
    background->setAnchorPoint(Point(0.5f, 0.5f));
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(background, -1);
  }
  _lesson = lesson;
  _title = title;
  _pages = pages;
  if (!buildPageView()) return false;
  return buildOpeningCard();
}

bool BeginnerBaseScene::buildPageView() {
  _pageView = platform::PageView::create();
  if (_pageView == nullptr) return false;
  _pageView->setContentSize(getDesignSize());
  _pageView->setDirection(platform::ScrollView::Direction::Horizontal);
  // Without swiping, the user turns pages through the buttons, whose handlers also keep Prev's
  // state in step.
  _pageView->setTouchEnabled(false);
  for (size_t i = 0; i < _pages.size(); ++i) {
    if (_pages[i] == nullptr) return false;
    _pageView->insertPage(_pages[i], static_cast<int>(i));
  }
  _pageView->addEventListener([this](platform::PageView* view, platform::PageView::EventType) {
    onPageViewChange(view, view->getCurrentPageIndex());
  });
  _pageView->setCurrentPageIndex(0);
  _pageView->setPosition(getDesignOrigin());
  addUIChild(_pageView, 0);
  _pageView->setVisible(false);
  return true;
}

bool BeginnerBaseScene::buildOpeningCard() {
  const Size design = getDesignSize();
  const Point origin = getDesignOrigin();
  _card = platform::RelativeBox::create(design);
  platform::RelativeBox* picture = platform::RelativeBox::create();
  platform::VBox* words = platform::VBox::create();
  platform::Text* number = platform::Text::create(std::to_string(_lesson), "", 100);
  platform::Text* title = platform::Text::create(_title, "", 80);
  if (_card == nullptr || picture == nullptr || words == nullptr || number == nullptr || title == nullptr) return false;

  _card->setAnchorPoint(Point(0.5f, 0.5f));
  _card->setPosition(origin.x + design.width / 2, origin.y + design.height / 2);
  // Nothing under the card may be touched while the lesson opens.
  _card->setTouchEnabled(true);
  _card->setSwallowTouches(true);
  addUIChild(_card, 1);

  picture->setBackGroundImage(kCardPicture);
  picture->setContentSize(picture->getBackGroundImageTextureSize());
  picture->setLayoutParameter(centredInParent());
  _card->addChild(picture);

  number->setTextColor(kCardInk);
  title->setTextColor(kCardInk);
  number->setLayoutParameter(centredAcross(0));
  title->setLayoutParameter(centredAcross(kTitleGap));
  const Size n = number->getContentSize();
  const Size t = title->getContentSize();
  // The box is sized by hand to hold both texts and the title's top margin: heights of 120 and 96
  // with the gap of 31 give 247, and the wider text sets the width.
  words->setContentSize(Size(std::max(n.width, t.width), n.height + t.height + kTitleGap));
  words->addChild(number);
  words->addChild(title);
  words->setLayoutParameter(centredInParent());
  picture->addChild(words);

  // All three start transparent so that the first fade has something to raise. Each gets its own
  // opacity and action, so nothing here depends on opacity passing from parent to child.
  for (platform::Node* node : {static_cast<platform::Node*>(number), static_cast<platform::Node*>(title),
                               static_cast<platform::Node*>(picture)})
    node->setOpacity(0);
  auto fadeAll = [number, title, picture](uint8_t to) {
    for (platform::Node* node : {static_cast<platform::Node*>(number), static_cast<platform::Node*>(title),
                                 static_cast<platform::Node*>(picture)})
      node->runAction(platform::FadeTo::create(kFade, to));
  };
  // Starting a fade returns at once, so the delays do the waiting: 0.5 s in, 1/3 s held, 0.5 s
  // out, about 1.33 s in all. RemoveSelf comes last, so the card is still in the scene during
  // onCardFinished.
  _card->runAction(platform::Sequence::create(
      {platform::CallFunction::create([fadeAll]() { fadeAll(255); }), platform::Delay::create(kFade),
       platform::Delay::create(1.0f / 3), platform::CallFunction::create([fadeAll]() { fadeAll(0); }),
       platform::Delay::create(kFade), platform::CallFunction::create([this]() { onCardFinished(); }),
       platform::RemoveSelf::create()}));
  return true;
}

void BeginnerBaseScene::onCardFinished() {
  // Cleared because RemoveSelf takes the card away right after this call, and the pointer could
  // otherwise dangle.
  _card = nullptr;
  _pageView->setVisible(true);
  makeButtons();
  if (!_pages.empty()) _pages.front()->start();
}

// Returns null when the button cannot be created, so callers check. The anchor is the bottom right
// corner, which makes the x given to setPosition a right edge.
platform::Button* BeginnerBaseScene::makePageButton(const std::string& key) {
  platform::Button* button = platform::Button::create(kPageButton, "", kPageButton);
  if (button == nullptr) return nullptr;
  button->setTitleText(text(key));
  button->setTitleFontSize(48);
  button->setTitleColor(kPageTitle);
  button->setAnchorPoint(Point(1, 0));
  return button;
}

void BeginnerBaseScene::makeButtons() {
  const Size design = getDesignSize();
  const Point origin = getDesignOrigin();
  _prevButton = makePageButton("Prev");
  _nextButton = makePageButton("Next");
  if (_prevButton != nullptr) {
    const float width = _prevButton->getContentSize().width;
    // Both buttons share a picture, so Prev's width stands for Next's. In a design 1080 wide with
    // buttons of 200, Next covers 860 to 1060 and Prev ends at 840, a gap of 20.
    _prevButton->setPosition(origin.x + design.width - 40 - width, origin.y + 20);
    _prevButton->addClickEventListener([this](platform::Widget*) { onPrevPage(); });
    addUIChild(_prevButton, 0);
    setPrevEnabled(false);
  }
  if (_nextButton != nullptr) {
    _nextButton->setPosition(origin.x + design.width - 20, origin.y + 20);
    _nextButton->addClickEventListener([this](platform::Widget*) { onNextPage(); });
    addUIChild(_nextButton, 0);
  }
  _exitButton = platform::Button::create("common/menu.png");
  if (_exitButton != nullptr) {
    _exitButton->setTitleText(text("Exit"));
    _exitButton->setTitleFontSize(48);
    _exitButton->setTitleColor(kExitTitle);
    _exitButton->setAnchorPoint(Point(0, 0));
    _exitButton->setPosition(0, 20);
    _exitButton->addClickEventListener([](platform::Widget*) { Director::getInstance().popScene(); });
    addBGChild(_exitButton, 0);
  }
}

void BeginnerBaseScene::setPrevEnabled(bool enabled) {
  if (_prevButton == nullptr) return;
  _prevButton->setEnabled(enabled);
  // The disabled picture is the normal one, faded.
  _prevButton->setOpacity(enabled ? 255 : DISABLED_OPACITY);
}

void BeginnerBaseScene::onNextPage() {
  const int count = static_cast<int>(_pageView->getPageCount());
  const int index = _pageView->getCurrentPageIndex();
  // With five pages, Next on index 3 scrolls to 4; on index 4 it opens the popup instead and the
  // page stays. The popup's callback is what leaves the scene.
  if (index == count - 1) {
    OverView* over = OverView::create();
    if (over == nullptr) return;
    over->setCallback([]() { Director::getInstance().popScene(); });
    over->setLocalZOrder(1);
    addPopupChild(over);
    return;
  }
  _pageView->scrollToPage(std::min(index + 1, count - 1));
  setPrevEnabled(true);
}

void BeginnerBaseScene::onPrevPage() {
  const int index = _pageView->getCurrentPageIndex();
  // Index 1 leads back to the first page, so Prev is disabled as the scroll starts; from index 3
  // it scrolls to 2 and stays enabled. Index 0 shares this branch, which keeps the target from
  // going below zero.
  if (index == 1 || index - 1 < 0) {
    _pageView->scrollToPage(0);
    setPrevEnabled(false);
    return;
  }
  _pageView->scrollToPage(index - 1);
}

void BeginnerBaseScene::onPageViewChange(platform::PageView* view, int index) {
  (void)index;
  // Stopping all pages means the one left behind need not be remembered. The index is read from
  // the view and checked against _pages, so a value out of range starts nothing.
  for (Page* page : _pages) page->stop();
  const int current = view->getCurrentPageIndex();
  if (current >= 0 && current < static_cast<int>(_pages.size())) _pages[current]->start();
}
