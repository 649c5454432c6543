/*
 * Assembles a five-page lesson whose last page starts the practice: init makes the pages, ties the
 * last one's callback to startPractice, and passes pages, texts and the mission opener to
 * initLesson.
 */
#include "scenes/beginner/BeginnerSceneL3.h"

#include <iterator>

#include "platform/RefPtr.h"
#include "scenes/beginner/BeginnerPracticeL3Scene.h"
#include "scenes/beginner/L3Page1.h"
#include "scenes/beginner/L3Page2.h"
#include "scenes/beginner/L3Page3.h"
#include "scenes/beginner/L3Page4.h"
#include "scenes/beginner/L3Page5.h"

namespace {

// One text per page, in the order of made in init; the two lists must change together.
const char* const kTexts[] = {
    "Generals are the most important pieces, eat the general of the other side first to win.",
    "The general may not leave the palace.",
    "The two generals may not face each other along the same vertical line with no intervening pieces.",
    "The general may move and capture one point orthogonally.",
    "Success lies in practice.",
};

platform::Scene* openMission1() { return BeginnerPracticeL3Scene::create(); }

}  // namespace

BeginnerSceneL3* BeginnerSceneL3::create() { return platform::createAndInit<BeginnerSceneL3>(); }

bool BeginnerSceneL3::init() {
  // Held until the page view owns them, so an early failure frees them all.
  platform::RefPtr<L3Page5> practice(L3Page5::create());
  // The practice page joins the list as a plain Page; the typed pointer is kept for
  // setPracticeCallback.
  const std::vector<platform::RefPtr<Page>> made = {L3Page1::create(), L3Page2::create(), L3Page3::create(),
                                                    L3Page4::create(), practice.get()};
  if (practice) practice->setPracticeCallback([this]() { startPractice(); });
  return initLesson(LESSON, "Move the general", made, {std::begin(kTexts), std::end(kTexts)},
                    std::function<platform::Scene*()>(openMission1));
}
