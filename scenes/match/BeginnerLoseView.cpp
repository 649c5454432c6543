/*
 * Builds the defeat popup of a beginner lesson around the message that the level rule returns.
 */
#include "scenes/match/BeginnerLoseView.h"

#include <string>

#include "scenes/match/LevelRules.h"
#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

BeginnerLoseView* BeginnerLoseView::create() { return platform::createAndInit<BeginnerLoseView>(); }

bool BeginnerLoseView::init() {
  // The rule runs before the popup's init because its result is the text to show. It therefore
  // runs even if the popup then fails to build, and a second init would apply it again.
  Sound::getInstance()->playEffect("lose");
  const std::string message = LevelRules::beginnerLose();
  return GameOverView::init("common/B6pic_lost@3x.png", message, captureKey(), text("back to home"),
                            text("continue game"), goHome, restartLater, false);
}
