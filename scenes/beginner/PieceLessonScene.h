#pragma once

#include <functional>
#include <vector>

#include "platform/RefPtr.h"
#include "scenes/beginner/BeginnerBaseScene.h"

// A lesson on one piece (lessons 3 to 5): picture pages under one title, the
// last of which offers practice; Next on the page before it reads "Practice",
// and Next on the last page replaces the lesson by its first mission.
class PieceLessonScene : public BeginnerBaseScene {
 public:
  void onNextPage() override;
  void onPrevPage() override;

 protected:
  // `texts` are the localization keys of the pages' contents, one a page.
  bool initLesson(int lesson, const char* titleKey, const std::vector<platform::RefPtr<Page>>& made,
                  const std::vector<const char*>& texts, std::function<void()> openMission);

 private:
  std::function<void()> _openMission;
};
