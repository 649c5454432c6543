/*
 * Builds a five-page picture lesson and records it as done when Next is pressed on the last page.
 * init creates the pages, gives each the shared title and its own text, and hands them to the base
 * scene. onNextPage lets the base react first and then checks the position in the page view.
 */
#include "scenes/beginner/BeginnerSceneL1.h"

#include "platform/RefPtr.h"
#include "scenes/beginner/L1Page1.h"
#include "scenes/beginner/L1Page2.h"
#include "scenes/beginner/L1Page3.h"
#include "scenes/beginner/L1Page4.h"
#include "scenes/beginner/L1Page5.h"
#include "services/Localization.h"
#include "services/UserInfo.h"

namespace {

// Paired with the pages in init by index, so both lists must keep the same order and length; a
// sixth page without a text would read past the end.
const char* const kTexts[] = {
    "The board is the place where the pieces move and also the battlefield of both sides.",
    "There are 90 intersections on the board, the pieces move on these intersections.",
    "There is a river in the middle and the lines in the river is hidden, you can move the pieces as the lines are there.",
    "The green box in the board is called palace.",
    "There are nine vertical lines on the board, with different name for red side and black side.",
};

}  // namespace

BeginnerSceneL1* BeginnerSceneL1::create() { return platform::createAndInit<BeginnerSceneL1>(); }

bool BeginnerSceneL1::init() {
  Localization* words = Localization::getInstance();
  const std::string title = words->getLocalizationString("Know the board");
  // Held until the page view owns them, so an early failure frees them all.
  const std::vector<platform::RefPtr<Page>> made = {L1Page1::create(), L1Page2::create(), L1Page3::create(),
                                                    L1Page4::create(), L1Page5::create()};
  std::vector<Page*> pages;
  for (size_t i = 0; i < made.size(); ++i) {
    if (!made[i]) return false;
    made[i]->setTitle(title);
    made[i]->setContent(words->getLocalizationString(kTexts[i]));
    pages.push_back(made[i].get());
  }
  return BeginnerBaseScene::init(LESSON, title, pages);
}

void BeginnerSceneL1::onNextPage() {
  BeginnerBaseScene::onNextPage();
  // Still the page Next was pressed on: the scroll has not moved yet.
  const int count = static_cast<int>(getPageView()->getPageCount());
  // Page indexes start at 0: with five pages the last one is 4, and 4 + 1 equals the count.
  if (count == getPageView()->getCurrentPageIndex() + 1) UserInfo::getInstance()->setBeginnerProgress(LESSON);
}
