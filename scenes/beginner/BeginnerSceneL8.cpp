/*
 * Assembles a four-page lesson that continues in a mission: init makes the pages, lets the last
 * one call startPractice, and supplies initLesson with texts and a mission maker.
 */
#include "scenes/beginner/BeginnerSceneL8.h"

#include <iterator>

#include "platform/RefPtr.h"
#include "scenes/beginner/BeginnerPracticeL8Scene.h"
#include "scenes/beginner/L8Page1.h"
#include "scenes/beginner/L8Page2.h"
#include "scenes/beginner/L8Page3.h"
#include "scenes/beginner/L8Page4.h"

namespace {

// Four texts for the four pages of init, in the same order.
const char* const kTexts[] = {
    "Cannon is also a strong piece and can reach any position on the board.",
    "Cannons move like chariots, any distance orthogonally without jumping.",
    "But can only capture by jumping a single piece, friend or foe, along the path of attack.",
    "Success lies in practice.",
};

}  // namespace

bool BeginnerSceneL8::init() {
  // Held until the page view owns them, so an early failure frees them all.
  platform::RefPtr<L8Page4> practice(L8Page4::create());
  const std::vector<platform::RefPtr<Page>> made = {L8Page1::create(), L8Page2::create(), L8Page3::create(),
                                                    practice.get()};
  // Set before initLesson, so the page already has its callback when the lesson takes it over.
  if (practice) practice->setPracticeCallback([this]() { startPractice(); });
  return initLesson(LESSON, "Move the cannon", made, {std::begin(kTexts), std::end(kTexts)},
                    MissionMaker([](const ComputerMaker& computer) -> platform::Scene* {
                      // Created only when the maker is called, so building the lesson does not
                      // build the mission.
                      return BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL8Scene>(computer);
                    }));
}
