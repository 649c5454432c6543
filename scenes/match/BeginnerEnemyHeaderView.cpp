/*
 * Builds the opponent's header from an avatar, a level name and a side icon, and keeps it current
 * through events. Between onEnter and onExit it listens for the turn changes, which make the icon
 * blink, and for level changes, which renew the name.
 */
#include "scenes/match/BeginnerEnemyHeaderView.h"

#include "game/table/GameEvents.h"
#include "scenes/match/HeaderViewKit.h"
#include "scenes/match/MatchEvents.h"
#include "services/UserInfo.h"

BeginnerEnemyHeaderView* BeginnerEnemyHeaderView::create(Piece::Side side) {
  return platform::createAndInit<BeginnerEnemyHeaderView>(side);
}

bool BeginnerEnemyHeaderView::init(Piece::Side side) {
  if (!RelativeBox::init()) return false;
  _side = side;
  _avatar = HeaderViewKit::makeAvatar(HeaderViewKit::DEFAULT_AVATAR, false);
  _levelText =
      HeaderViewKit::makeText(UserInfo::getInstance()->getBeginnerUserLevelString(), HeaderViewKit::LEVEL_FONT_SIZE);
  _sideIcon = HeaderViewKit::makeSideIcon(side);
  // The later methods use these children unchecked, so a header missing one must not be created.
  if (_avatar == nullptr || _levelText == nullptr || _sideIcon == nullptr) return false;
  HeaderViewKit::arrangeOpponent(this, _avatar, _levelText, _sideIcon);
  return true;
}

void BeginnerEnemyHeaderView::setActive(bool active) { HeaderViewKit::setBlinking(_sideIcon, active); }

void BeginnerEnemyHeaderView::onEnter() {
  RelativeBox::onEnter();
  // Both turn events are needed: for a black opponent, BLACK_START starts the blinking and
  // WHITE_START stops it.
  HeaderViewKit::listen(this, GameEvents::WHITE_START, [this] { setActive(_side == Piece::WHITE); });
  HeaderViewKit::listen(this, GameEvents::BLACK_START, [this] { setActive(_side == Piece::BLACK); });
  HeaderViewKit::listen(this, MatchEvents::LEVEL_CHANGE, [this] { refreshLevel(); });
}

void BeginnerEnemyHeaderView::onExit() {
  // Has to name the same events as onEnter; one added there belongs here too.
  HeaderViewKit::forget({GameEvents::WHITE_START, GameEvents::BLACK_START, MatchEvents::LEVEL_CHANGE});
  RelativeBox::onExit();
}

// Reads the stored level afresh, so it must be stored before LEVEL_CHANGE is sent. The new name
// can differ in width, hence the new layout.
void BeginnerEnemyHeaderView::refreshLevel() {
  _levelText->setString(UserInfo::getInstance()->getBeginnerUserLevelString());
  forceDoLayout();
}
