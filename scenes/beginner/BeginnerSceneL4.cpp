#include "scenes/beginner/BeginnerSceneL4.h"

#include "platform/Director.h"
#include "platform/RefPtr.h"
#include "scenes/beginner/L4Page1.h"
#include "scenes/beginner/L4Page2.h"
#include "scenes/beginner/L4Page3.h"
#include "scenes/beginner/L4Page4.h"
#include "scenes/beginner/BeginnerPracticeL4Scene.h"
#include "services/Localization.h"

namespace {

const char* const kTexts[] = {
    "Advisors are the guards of the general.",
    "They may not leave the palace.",
    "They move and capture one point diagonally, which confines them to five points on the board.",
    "Success lies in practice.",
};

void openMission1() {
  if (BeginnerPracticeL4Scene* mission = BeginnerPracticeL4Scene::create()) platform::Director::getInstance().replaceScene(mission);
}

}  // namespace

BeginnerSceneL4* BeginnerSceneL4::create() { return platform::createAndInit<BeginnerSceneL4>(); }

bool BeginnerSceneL4::init() {
  Localization* words = Localization::getInstance();
  const std::string title = words->getLocalizationString("Move the advisor");
  // Held until the page view owns them, so an early failure frees them all.
  platform::RefPtr<L4Page4> practice(L4Page4::create());
  const std::vector<platform::RefPtr<Page>> made = {L4Page1::create(), L4Page2::create(), L4Page3::create(), practice.get()};
  std::vector<Page*> pages;
  for (size_t i = 0; i < made.size(); ++i) {
    if (!made[i]) return false;
    made[i]->setTitle(title);
    made[i]->setContent(words->getLocalizationString(kTexts[i]));
    pages.push_back(made[i].get());
  }
  practice->setPracticeCallback(openMission1);
  return BeginnerBaseScene::init(LESSON, title, pages);
}

void BeginnerSceneL4::onPageViewChange(platform::PageView* view, int index) { BeginnerBaseScene::onPageViewChange(view, index); }

void BeginnerSceneL4::onNextPage() {
  BeginnerBaseScene::onNextPage();
  // Still the page Next was pressed on: the scroll has not moved yet.
  const int count = static_cast<int>(getPageView()->getPageCount());
  const int index = getPageView()->getCurrentPageIndex();
  if (index == count - 1) {
    openMission1();
  } else if (index == count - 2) {
    getNextButton()->setTitleText(Localization::getInstance()->getLocalizationString("Practice"));
  }
}

void BeginnerSceneL4::onPrevPage() {
  BeginnerBaseScene::onPrevPage();
  getNextButton()->setTitleText(Localization::getInstance()->getLocalizationString("Next"));
}
