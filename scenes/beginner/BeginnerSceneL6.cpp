/*
 * Assembles a four-page lesson and passes a computer maker on to its mission: init creates the
 * pages, wires the last one to startPractice, and gives initLesson a MissionMaker to call when the
 * mission is opened.
 */
#include "scenes/beginner/BeginnerSceneL6.h"

#include <iterator>

#include "platform/RefPtr.h"
#include "scenes/beginner/BeginnerPracticeL6Scene.h"
#include "scenes/beginner/L6Page1.h"
#include "scenes/beginner/L6Page2.h"
#include "scenes/beginner/L6Page3.h"
#include "scenes/beginner/L6Page4.h"

namespace {

// Kept in the same order as the pages in init, one text for each.
const char* const kTexts[] = {
    "The horse has a great threat to nearby enemies and can reach any position on the board.",
    "A horse moves and captures one point orthogonally and then one point diagonally, a move which is traditionally described as being like the character \"ri\".",
    "They can be blocked by a piece located one point horizontally or vertically adjacent to it. Blocking a horse is called \"hobbling the horse's leg\".",
    "Success lies in practice.",
};

}  // namespace

bool BeginnerSceneL6::init() {
  // Held until the page view owns them, so an early failure frees them all.
  platform::RefPtr<L6Page4> practice(L6Page4::create());
  const std::vector<platform::RefPtr<Page>> made = {L6Page1::create(), L6Page2::create(), L6Page3::create(),
                                                    practice.get()};
  if (practice) practice->setPracticeCallback([this]() { startPractice(); });
  return initLesson(LESSON, "Move the horse", made, {std::begin(kTexts), std::end(kTexts)},
                    MissionMaker([](const ComputerMaker& computer) -> platform::Scene* {
                      // The computer maker arrives as an argument and is handed on, so the mission
                      // plays with the one given here and not with a default.
                      return BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL6Scene>(computer);
                    }));
}
