#pragma once

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/PageView.h"
#include "platform/RelativeBox.h"
#include "scenes/beginner/Page.h"
#include "ui/UIScene.h"

// A picture-book lesson: an opening card with the lesson's number and
// title, then its pages one at a time with Prev, Next and Exit, and the
// chapter-complete popup after the last page.
//
// Pages turn only through the buttons (the page view takes no swipe). Each
// finished turn stops every page and starts the one turned to, so a page
// replays its animation from the start on every visit and only one page
// animates at a time. The page view's current index changes only while its
// scroll moves: code that runs right after onNextPage in the same handler
// still reads the page the button was pressed on.
class BeginnerBaseScene : public UIScene {
 public:
  static constexpr float CARD_SECONDS = 4.0f / 3;
  static constexpr uint8_t DISABLED_OPACITY = 76;

  using UIScene::init;
  // Called by each lesson's own initializer once it has made its pages.
  virtual bool init(int lesson, const std::string& title, const std::vector<Page*>& pages);
  virtual void onPageViewChange(platform::PageView* view, int index);
  virtual void onNextPage();
  virtual void onPrevPage();

  platform::PageView* getPageView() const { return _pageView; }
  const std::vector<Page*>& getPages() const { return _pages; }
  platform::Button* getPrevButton() const { return _prevButton; }
  platform::Button* getNextButton() const { return _nextButton; }
  platform::Button* getExitButton() const { return _exitButton; }
  platform::Widget* getOpeningCard() const { return _card; }
  int getLessonNumber() const { return _lesson; }
  const std::string& getTitle() const { return _title; }

 protected:
  void setPrevEnabled(bool enabled);

 private:
  bool buildPageView();
  bool buildOpeningCard();
  void onCardFinished();
  void makeButtons();
  platform::Button* makePageButton(const std::string& key);

  platform::RelativeBox* _card = nullptr;  // gone once the card has ended
  platform::PageView* _pageView = nullptr;
  std::vector<Page*> _pages;
  platform::Button* _prevButton = nullptr;
  platform::Button* _nextButton = nullptr;
  platform::Button* _exitButton = nullptr;
  int _lesson = 0;
  std::string _title;
};
