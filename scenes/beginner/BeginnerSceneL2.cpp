/*
 * Builds a four-page picture lesson and records it as done on the last Next. init creates all
 * pages before it fills any, so a missing page ends the lesson before the base scene is set up.
 * onNextPage depends on the page view that the base init receives its pages for.
 */
#include "scenes/beginner/BeginnerSceneL2.h"

#include "platform/RefPtr.h"
#include "scenes/beginner/L2Page1.h"
#include "scenes/beginner/L2Page2.h"
#include "scenes/beginner/L2Page3.h"
#include "scenes/beginner/L2Page4.h"
#include "services/Localization.h"
#include "services/UserInfo.h"

namespace {

// Entry i belongs to page i of the list in init; a page added or moved there needs the same change
// here.
const char* const kTexts[] = {
    "Chinese chess is a two-player game, pieces are divided into red side and black side, both sides have their own 16 pieces, a total of 7 arms.",
    "The same arms of red side and black side take the same law. Each of your pieces can be used to kill opponent's pieces of any kind.",
    "Click the horn to teach you to read every piece.",
    "The board is divided into two parts by the river, red side and black side.The people who follow the red pieces go first.",
};

}  // namespace

BeginnerSceneL2* BeginnerSceneL2::create() { return platform::createAndInit<BeginnerSceneL2>(); }

bool BeginnerSceneL2::init() {
  Localization* words = Localization::getInstance();
  const std::string title = words->getLocalizationString("Know the pieces");
  // Held until the page view owns them, so an early failure frees them all.
  const std::vector<platform::RefPtr<Page>> made = {L2Page1::create(), L2Page2::create(), L2Page3::create(),
                                                    L2Page4::create()};
  std::vector<Page*> pages;
  for (size_t i = 0; i < made.size(); ++i) {
    if (!made[i]) return false;
    made[i]->setTitle(title);
    made[i]->setContent(words->getLocalizationString(kTexts[i]));
    // The raw pointers stay valid because made lives until init returns, after the base has been
    // given the pages.
    pages.push_back(made[i].get());
  }
  return BeginnerBaseScene::init(LESSON, title, pages);
}

void BeginnerSceneL2::onNextPage() {
  BeginnerBaseScene::onNextPage();
  // Still the page Next was pressed on: the scroll has not moved yet.
  const int count = static_cast<int>(getPageView()->getPageCount());
  // With four pages, index 2 gives 3 and records nothing, while index 3 gives 4 and stores the
  // lesson number.
  if (count == getPageView()->getCurrentPageIndex() + 1) UserInfo::getInstance()->setBeginnerProgress(LESSON);
}
