/*
 * Runs a lesson as a row of pages that ends in a practice mission. initLesson fills the pages with
 * localized text and stores the mission maker before handing the pages to the base scene. The Next
 * button turns pages until the last one, where it calls startPractice, which builds the mission
 * and replaces this scene. The _leaving flag and the turning check guard both buttons.
 */
#include "scenes/beginner/PieceLessonScene.h"

#include "platform/Director.h"
#include "platform/Log.h"
#include "services/Localization.h"
#include "ui/PopupMessage.h"

namespace {

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

bool PieceLessonScene::initLesson(int lesson, const char* titleKey, const std::vector<platform::RefPtr<Page>>& made,
                                  const std::vector<const char*>& texts,
                                  std::function<platform::Scene*()> openMission) {
  // The wrapper is never empty, so a missing openMission yields a null mission and the player sees
  // the popup, whereas an empty MissionMaker makes startPractice return silently.
  return initLesson(lesson, titleKey, made, texts,
                    [openMission](const ComputerMaker&) { return openMission ? openMission() : nullptr; });
}

bool PieceLessonScene::initLesson(int lesson, const char* titleKey, const std::vector<platform::RefPtr<Page>>& made,
                                  const std::vector<const char*>& texts, MissionMaker openMission) {
  // Texts are looked up by page index, so both lists must have the same length.
  if (made.size() != texts.size()) return false;
  const std::string title = text(titleKey);
  std::vector<Page*> pages;
  for (size_t i = 0; i < made.size(); ++i) {
    if (!made[i]) return false;
    made[i]->setTitle(title);
    made[i]->setContent(text(texts[i]));
    pages.push_back(made[i].get());
  }
  _openMission = std::move(openMission);
  return BeginnerBaseScene::init(lesson, title, pages);
}

bool PieceLessonScene::turning() const { return getPageView() != nullptr && getPageView()->isAutoScrolling(); }

void PieceLessonScene::startPractice() {
  if (_leaving || !_openMission) return;
  platform::Scene* mission = _openMission(_computerMaker);
  if (mission == nullptr) {
    platform::Log::write("PieceLessonScene: the first mission of lesson %d cannot be made", getLessonNumber());
    if (PopupMessage* told =
            PopupMessage::create(text("The practice cannot be opened now, please try again."), text("OK")))
      addPopupChild(told);
    return;
  }
  // Set only once a mission exists, so after a failure the player can try again.
  _leaving = true;
  platform::Director::getInstance().replaceScene(mission);
}

void PieceLessonScene::onNextPage() {
  if (_leaving || turning()) return;
  // Still the page Next was pressed on: the scroll has not moved yet.
  const int count = static_cast<int>(getPageView()->getPageCount());
  const int index = getPageView()->getCurrentPageIndex();
  if (index == count - 1) {
    startPractice();
    return;
  }
  BeginnerBaseScene::onNextPage();
  // With 5 pages, Next on index 3 leads to the last page and renames the button; Next on index 4
  // starts practice.
  if (index == count - 2) getNextButton()->setTitleText(text("Practice"));
}

void PieceLessonScene::onPrevPage() {
  if (_leaving || turning()) return;
  BeginnerBaseScene::onPrevPage();
  // Going back cannot end on the last page, so "Next" fits.
  getNextButton()->setTitleText(text("Next"));
}
