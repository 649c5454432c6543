/*
 * Assembles a four-page lesson with a practice page at the end: init connects that page to
 * startPractice and hands initLesson the texts and a maker that creates the mission for a given
 * computer maker.
 */
#include "scenes/beginner/BeginnerSceneL7.h"

#include <iterator>

#include "platform/RefPtr.h"
#include "scenes/beginner/BeginnerPracticeL7Scene.h"
#include "scenes/beginner/L7Page1.h"
#include "scenes/beginner/L7Page2.h"
#include "scenes/beginner/L7Page3.h"
#include "scenes/beginner/L7Page4.h"

namespace {

// The position in this list ties a text to its page, so reordering one list alone would mislabel
// the pictures.
const char* const kTexts[] = {
    "The chariot is often considered to be the strongest piece in the game due to its freedom of movement and lack restrictions.",
    "The chariot moves and captures any distance orthogonally.",
    "But may not jump over intervening pieces.",
    "Success lies in practice.",
};

}  // namespace

bool BeginnerSceneL7::init() {
  // Held until the page view owns them, so an early failure frees them all.
  platform::RefPtr<L7Page4> practice(L7Page4::create());
  // practice goes last, to match the closing text of kTexts.
  const std::vector<platform::RefPtr<Page>> made = {L7Page1::create(), L7Page2::create(), L7Page3::create(),
                                                    practice.get()};
  if (practice) practice->setPracticeCallback([this]() { startPractice(); });
  return initLesson(LESSON, "Move the chariot", made, {std::begin(kTexts), std::end(kTexts)},
                    MissionMaker([](const ComputerMaker& computer) -> platform::Scene* {
                      return BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL7Scene>(computer);
                    }));
}
