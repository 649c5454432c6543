/*
 * Builds the popup for a won game by playing the win sound, taking the message from the level
 * rules and passing both buttons' actions to GameOverView.
 */
#include "scenes/match/FightWinView.h"

#include <string>

#include "scenes/match/LevelRules.h"
#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

FightWinView* FightWinView::create() { return platform::createAndInit<FightWinView>(); }

bool FightWinView::init() {
  Sound::getInstance()->playEffect("win");
  // Called ahead of the base init, which needs the returned message.
  const std::string message = LevelRules::fightWin();
  return GameOverView::init("common/B6pic_win@3x.png", message, captureKey(), text("back to home"),
                            text("continue game"), goHome, restartLater, true);
}
