/*
 * Assembles a four-page lesson that leads into a mission: init creates the pages, connects the
 * last one to startPractice, and gives initLesson the texts and the function that opens the
 * mission.
 */
#include "scenes/beginner/BeginnerSceneL4.h"

#include <iterator>

#include "platform/RefPtr.h"
#include "scenes/beginner/BeginnerPracticeL4Scene.h"
#include "scenes/beginner/L4Page1.h"
#include "scenes/beginner/L4Page2.h"
#include "scenes/beginner/L4Page3.h"
#include "scenes/beginner/L4Page4.h"

namespace {

const char* const kTexts[] = {
    "Advisors are the guards of the general.",
    "They may not leave the palace.",
    "They move and capture one point diagonally, which confines them to five points on the board.",
    "Success lies in practice.",
};

// Takes no computer maker, so the mission gets whatever its own create supplies.
platform::Scene* openMission1() { return BeginnerPracticeL4Scene::create(); }

}  // namespace

BeginnerSceneL4* BeginnerSceneL4::create() { return platform::createAndInit<BeginnerSceneL4>(); }

bool BeginnerSceneL4::init() {
  // Held until the page view owns them, so an early failure frees them all.
  platform::RefPtr<L4Page4> practice(L4Page4::create());
  const std::vector<platform::RefPtr<Page>> made = {L4Page1::create(), L4Page2::create(), L4Page3::create(),
                                                    practice.get()};
  // Creation may fail, so the pointer is tested before use; a failed page is then a null entry in
  // made.
  if (practice) practice->setPracticeCallback([this]() { startPractice(); });
  return initLesson(LESSON, "Move the advisor", made, {std::begin(kTexts), std::end(kTexts)},
                    std::function<platform::Scene*()>(openMission1));
}
