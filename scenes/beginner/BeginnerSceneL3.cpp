#include "scenes/beginner/BeginnerSceneL3.h"

#include "platform/Director.h"
#include "platform/RefPtr.h"
#include "scenes/beginner/L3Page1.h"
#include "scenes/beginner/L3Page2.h"
#include "scenes/beginner/L3Page3.h"
#include "scenes/beginner/L3Page4.h"
#include "scenes/beginner/L3Page5.h"
#include "scenes/beginner/BeginnerPracticeL3Scene.h"
#include "services/Localization.h"

namespace {

const char* const kTexts[] = {
    "Generals are the most important pieces, eat the general of the other side first to win.",
    "The general may not leave the palace.",
    "The two generals may not face each other along the same vertical line with no intervening pieces.",
    "The general may move and capture one point orthogonally.",
    "Success lies in practice.",
};

void openMission1() {
  if (BeginnerPracticeL3Scene* mission = BeginnerPracticeL3Scene::create()) platform::Director::getInstance().replaceScene(mission);
}

}  // namespace

BeginnerSceneL3* BeginnerSceneL3::create() { return platform::createAndInit<BeginnerSceneL3>(); }

bool BeginnerSceneL3::init() {
  Localization* words = Localization::getInstance();
  const std::string title = words->getLocalizationString("Move the general");
  // Held until the page view owns them, so an early failure frees them all.
  platform::RefPtr<L3Page5> practice(L3Page5::create());
  const std::vector<platform::RefPtr<Page>> made = {L3Page1::create(), L3Page2::create(), L3Page3::create(), L3Page4::create(), practice.get()};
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

void BeginnerSceneL3::onPageViewChange(platform::PageView* view, int index) { BeginnerBaseScene::onPageViewChange(view, index); }

void BeginnerSceneL3::onNextPage() {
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

void BeginnerSceneL3::onPrevPage() {
  BeginnerBaseScene::onPrevPage();
  getNextButton()->setTitleText(Localization::getInstance()->getLocalizationString("Next"));
}
