/*
 * Captures the board, then picks one of three popup makers from the result text and shows what it
 * makes.
 */
#include "scenes/match/TableResult.h"

#include "scenes/match/GameOverView.h"
#include "scenes/match/ResultPicture.h"
#include "ui/UIScene.h"

void TableResult::show(UIScene* scene, platform::Node* board, const std::string& result, bool playerWhite,
                       bool playerBlack, const Popups& popups) {
  ResultPicture::capture(board);
  // A player holding both seats wins either way; text that is neither a draw nor a win for the
  // player's seat counts as lost.
  const bool playerWon = (result.find("WIN:WHITE") != std::string::npos && playerWhite) ||
                         (result.find("WIN:BLACK") != std::string::npos && playerBlack);
  GameOverView* popup = nullptr;
  if (result.find("DRAW:") != std::string::npos) {
    popup = popups.draw();
  } else if (playerWon) {
    popup = popups.win();
  } else {
    popup = popups.lose();
  }
  if (popup != nullptr) scene->addPopupChild(popup);
}
