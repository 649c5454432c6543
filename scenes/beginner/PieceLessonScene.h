#pragma once

#include <functional>
#include <vector>

#include "platform/RefPtr.h"
#include "platform/Scene.h"
#include "scenes/beginner/BeginnerBaseScene.h"
#include "scenes/beginner/BeginnerPracticeBaseScene.h"
#include "scenes/match/TableMaker.h"

// A lesson on one piece (lessons 3 to 9): picture pages under one title, the
// last of which offers practice; Next on the page before it reads "Practice",
// and Next on the last page (or the practice page's button) replaces the
// lesson by its first mission.
//
// Taps are taken once: Next and Prev do nothing while a page turn is under
// way, and nothing more happens once the lesson has left for its mission.
// A mission that cannot be made is told to the player, who stays here.
class PieceLessonScene : public BeginnerBaseScene {
 public:
  using ComputerMaker = BeginnerPracticeBaseScene::ComputerMaker;
  using MissionMaker = std::function<platform::Scene*(const ComputerMaker&)>;

  void onNextPage() override;
  void onPrevPage() override;
  // Leaves for mission 1 (Practice, or the practice page's button).
  void startPractice();

  // A lesson whose missions make their computer player with `maker`.
  template <class T>
  static T* createWithComputer(ComputerMaker maker) {
    return TableMaker::make<T>([&maker](T* scene) {
      scene->_computerMaker = std::move(maker);
      return scene->init();
    });
  }
  bool isLeaving() const { return _leaving; }

 protected:
  // `texts` are the localization keys of the pages' contents, one a page.
  bool initLesson(int lesson, const char* titleKey, const std::vector<platform::RefPtr<Page>>& made,
                  const std::vector<const char*>& texts, MissionMaker openMission);
  bool initLesson(int lesson, const char* titleKey, const std::vector<platform::RefPtr<Page>>& made,
                  const std::vector<const char*>& texts, std::function<platform::Scene*()> openMission);

 private:
  bool turning() const;

  MissionMaker _openMission;
  ComputerMaker _computerMaker;
  bool _leaving = false;
};
