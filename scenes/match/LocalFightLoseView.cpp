/*
 * Plays the losing sound and fills the shared game-over popup with the picture and text of a loss.
 */
#include "scenes/match/LocalFightLoseView.h"

#include <string>

#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

LocalFightLoseView* LocalFightLoseView::create() { return platform::createAndInit<LocalFightLoseView>(); }

bool LocalFightLoseView::init() {
  // Played before the popup is built, so it sounds even if building fails.
  Sound::getInstance()->playEffect("lose");
  return GameOverView::init("common/B6pic_lost@3x.png", text("LocalFightLoseString"), captureKey(),
                            text("back to home"), text("continue game"), goHome, restartLater, true);
}
