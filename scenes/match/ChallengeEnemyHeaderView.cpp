/*
 * Builds the opponent's header of an endgame gate and makes its side icon blink on that side's
 * turn. The turn events are heard only between onEnter and onExit, while the gate's number is
 * handed in through setLevel.
 */
#include "scenes/match/ChallengeEnemyHeaderView.h"

#include "game/table/GameEvents.h"
#include "scenes/match/HeaderViewKit.h"
#include "scenes/match/LocalizedFormat.h"

ChallengeEnemyHeaderView* ChallengeEnemyHeaderView::create(Piece::Side side) {
  return platform::createAndInit<ChallengeEnemyHeaderView>(side);
}

bool ChallengeEnemyHeaderView::init(Piece::Side side) {
  if (!RelativeBox::init()) return false;
  _side = side;
  _avatar = HeaderViewKit::makeAvatar(HeaderViewKit::DEFAULT_AVATAR, false);
  // Starts empty because create knows only the side; the scene calls setLevel once the table is
  // built.
  _levelText = HeaderViewKit::makeText("", HeaderViewKit::LEVEL_FONT_SIZE);
  _sideIcon = HeaderViewKit::makeSideIcon(side);
  if (_avatar == nullptr || _levelText == nullptr || _sideIcon == nullptr) return false;
  HeaderViewKit::arrangeOpponent(this, _avatar, _levelText, _sideIcon);
  return true;
}

void ChallengeEnemyHeaderView::setActive(bool active) { HeaderViewKit::setBlinking(_sideIcon, active); }

// Needs a header whose init succeeded, as the text is used unchecked. The layout is redone because
// the text grows from empty to the gate's label.
void ChallengeEnemyHeaderView::setLevel(int gate) {
  _levelText->setString(LocalizedFormat::withNumber("GateNumber", gate));
  forceDoLayout();
}

void ChallengeEnemyHeaderView::onEnter() {
  RelativeBox::onEnter();
  // Each event sets the icon on or off by comparing sides: with a black opponent, WHITE_START
  // gives false and BLACK_START true.
  HeaderViewKit::listen(this, GameEvents::WHITE_START, [this] { setActive(_side == Piece::WHITE); });
  HeaderViewKit::listen(this, GameEvents::BLACK_START, [this] { setActive(_side == Piece::BLACK); });
}

void ChallengeEnemyHeaderView::onExit() {
  HeaderViewKit::forget({GameEvents::WHITE_START, GameEvents::BLACK_START});
  RelativeBox::onExit();
}
