/*
 * Assembles a four-page lesson and names the mission that follows it: init creates the pages,
 * connects the last one to startPractice, and passes everything to initLesson, whose result
 * decides whether the scene is usable.
 */
#include "scenes/beginner/BeginnerSceneL9.h"

#include <iterator>

#include "platform/RefPtr.h"
#include "scenes/beginner/BeginnerPracticeL9Scene.h"
#include "scenes/beginner/L9Page1.h"
#include "scenes/beginner/L9Page2.h"
#include "scenes/beginner/L9Page3.h"
#include "scenes/beginner/L9Page4.h"

namespace {

// Each text describes the page at the same place in made; keep both lists equally long.
const char* const kTexts[] = {
    "Soldiers begin the game located on the front of the battlefield.",
    "They move and capture by advancing one point. Once they have crossed the river, they may also move and capture one point horizontally.",
    "Soldiers cannot move backward, and therefore cannot retreat.",
    "Success lies in practice.",
};

}  // namespace

bool BeginnerSceneL9::init() {
  // Held until the page view owns them, so an early failure frees them all.
  platform::RefPtr<L9Page4> practice(L9Page4::create());
  // Both practice and made hold the last page, so it stays alive whichever of the two is released
  // first.
  const std::vector<platform::RefPtr<Page>> made = {L9Page1::create(), L9Page2::create(), L9Page3::create(),
                                                    practice.get()};
  if (practice) practice->setPracticeCallback([this]() { startPractice(); });
  return initLesson(LESSON, "Move the soldier", made, {std::begin(kTexts), std::end(kTexts)},
                    MissionMaker([](const ComputerMaker& computer) -> platform::Scene* {
                      return BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL9Scene>(computer);
                    }));
}
