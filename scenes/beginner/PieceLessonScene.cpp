#include "scenes/beginner/PieceLessonScene.h"

#include "services/Localization.h"

bool PieceLessonScene::initLesson(int lesson, const char* titleKey, const std::vector<platform::RefPtr<Page>>& made,
                                  const std::vector<const char*>& texts, std::function<void()> openMission) {
  if (made.size() != texts.size()) return false;
  Localization* words = Localization::getInstance();
  const std::string title = words->getLocalizationString(titleKey);
  std::vector<Page*> pages;
  for (size_t i = 0; i < made.size(); ++i) {
    if (!made[i]) return false;
    made[i]->setTitle(title);
    made[i]->setContent(words->getLocalizationString(texts[i]));
    pages.push_back(made[i].get());
  }
  _openMission = std::move(openMission);
  return BeginnerBaseScene::init(lesson, title, pages);
}

void PieceLessonScene::onNextPage() {
  BeginnerBaseScene::onNextPage();
  // Still the page Next was pressed on: the scroll has not moved yet.
  const int count = static_cast<int>(getPageView()->getPageCount());
  const int index = getPageView()->getCurrentPageIndex();
  if (index == count - 1) {
    if (_openMission) _openMission();
  } else if (index == count - 2) {
    getNextButton()->setTitleText(Localization::getInstance()->getLocalizationString("Practice"));
  }
}

void PieceLessonScene::onPrevPage() {
  BeginnerBaseScene::onPrevPage();
  getNextButton()->setTitleText(Localization::getInstance()->getLocalizationString("Next"));
}
