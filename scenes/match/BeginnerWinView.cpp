/*
 * Builds the victory popup of a beginner lesson around the message that the level rule returns.
 */
#include "scenes/match/BeginnerWinView.h"

#include <string>

#include "scenes/match/LevelRules.h"
#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

BeginnerWinView* BeginnerWinView::create() { return platform::createAndInit<BeginnerWinView>(); }

bool BeginnerWinView::init() {
  Sound::getInstance()->playEffect("win");
  // Applying the rule yields the text, so it has to come before the popup's init. Call it once per
  // win: each init applies the rule, whether or not the popup gets built.
  const std::string message = LevelRules::beginnerWin();
  return GameOverView::init("common/B6pic_win@3x.png", message, captureKey(), text("back to home"),
                            text("continue game"), goHome, restartLater, false);
}
