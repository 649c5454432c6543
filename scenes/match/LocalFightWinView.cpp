/*
 * Plays the winning sound and fills the shared game-over popup with the picture and text of a win.
 */
#include "scenes/match/LocalFightWinView.h"

#include <string>

#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

LocalFightWinView* LocalFightWinView::create() { return platform::createAndInit<LocalFightWinView>(); }

bool LocalFightWinView::init() {
  Sound::getInstance()->playEffect("win");
  // The callbacks follow the captions: goHome goes with "back to home", restartLater with
  // "continue game".
  return GameOverView::init("common/B6pic_win@3x.png", text("LocalFightWinString"), captureKey(), text("back to home"),
                            text("continue game"), goHome, restartLater, true);
}
