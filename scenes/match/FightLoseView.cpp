/*
 * Builds the popup for a game lost to the computer, with the message that the level rule returns.
 */
#include "scenes/match/FightLoseView.h"

#include <string>

#include "scenes/match/LevelRules.h"
#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

FightLoseView* FightLoseView::create() { return platform::createAndInit<FightLoseView>(); }

bool FightLoseView::init() {
  Sound::getInstance()->playEffect("lose");
  // The rule has to run before the base init, which needs the returned text as its message.
  const std::string message = LevelRules::fightLose();
  return GameOverView::init("common/B6pic_lost@3x.png", message, captureKey(), text("back to home"),
                            text("continue game"), goHome, restartLater, true);
}
