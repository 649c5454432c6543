/*
 * Assembles a five-page lesson ending in a practice page: init prepares the pages and the practice
 * callback first, then leaves titles, texts and the opening of the mission to initLesson.
 */
#include "scenes/beginner/BeginnerSceneL5.h"

#include <iterator>

#include "platform/RefPtr.h"
#include "scenes/beginner/BeginnerPracticeL5Scene.h"
#include "scenes/beginner/L5Page1.h"
#include "scenes/beginner/L5Page2.h"
#include "scenes/beginner/L5Page3.h"
#include "scenes/beginner/L5Page4.h"
#include "scenes/beginner/L5Page5.h"

namespace {

// Five texts for five pages, in page order; the last one goes with the practice page.
const char* const kTexts[] = {
    "Elephants serve as defensive pieces.",
    "Elephants may not cross the river and the movement is restricted to just seven board positions.",
    "These pieces move and capture exactly two points diagonally. The move is described as being like the character \"tian\".",
    "If an elephant cannot move due to a diagonally adjacent piece, it is known as \"blocking the elephant's eye\".",
    "Success lies in practice.",
};

platform::Scene* openMission1() { return BeginnerPracticeL5Scene::create(); }

}  // namespace

BeginnerSceneL5* BeginnerSceneL5::create() { return platform::createAndInit<BeginnerSceneL5>(); }

bool BeginnerSceneL5::init() {
  // Held until the page view owns them, so an early failure frees them all.
  platform::RefPtr<L5Page5> practice(L5Page5::create());
  const std::vector<platform::RefPtr<Page>> made = {L5Page1::create(), L5Page2::create(), L5Page3::create(),
                                                    L5Page4::create(), practice.get()};
  // The callback captures a bare this, so it may run only while the lesson scene exists.
  if (practice) practice->setPracticeCallback([this]() { startPractice(); });
  // std::begin and std::end pass on the whole array, so a sixth text needs no count changed, only
  // a sixth page in made.
  return initLesson(LESSON, "Move the elephant", made, {std::begin(kTexts), std::end(kTexts)},
                    std::function<platform::Scene*()>(openMission1));
}
