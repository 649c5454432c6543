/*
 * Builds the popup for a won challenge gate through GameOverView and plays the sound only once
 * that base is built.
 */
#include "scenes/match/ChallengeWinView.h"

#include <string>

#include "scenes/match/LocalizedFormat.h"
#include "services/Localization.h"
#include "services/Sound.h"

namespace {

std::string text(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

ChallengeWinView* ChallengeWinView::create(int gate) { return platform::createAndInit<ChallengeWinView>(gate); }

bool ChallengeWinView::init(int gate) {
  const std::string message = LocalizedFormat::withNumber("GateNumber", gate);
  // The first button gets a null handler, so only the second one, Close, has an action.
  if (!GameOverView::init("common/B6pic_win@3x.png", message, captureKey(), "", text("Close"), nullptr, leaveScene,
                          true)) {
    return false;
  }
  Sound::getInstance()->playEffect("win");
  return true;
}
