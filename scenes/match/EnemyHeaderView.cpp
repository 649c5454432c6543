/*
 * Shows the computer's side of the table with an avatar and a level name read from UserInfo, and
 * follows events only while on stage. A turn event sets the icon blinking or still, depending on
 * whether the event's side is this one. A level change reloads the picture and the name and lays
 * the box out again.
 */
#include "scenes/match/EnemyHeaderView.h"

#include "game/table/GameEvents.h"
#include "scenes/match/HeaderViewKit.h"
#include "scenes/match/MatchEvents.h"
#include "services/UserInfo.h"

EnemyHeaderView* EnemyHeaderView::create(Piece::Side side) { return platform::createAndInit<EnemyHeaderView>(side); }

bool EnemyHeaderView::init(Piece::Side side) {
  if (!RelativeBox::init()) return false;
  _side = side;
  UserInfo* user = UserInfo::getInstance();
  _avatar = HeaderViewKit::makeAvatar(HeaderViewKit::avatarForLevel(user->getUserLevel()), false);
  _levelText = HeaderViewKit::makeText(user->getUserLevelString(), HeaderViewKit::LEVEL_FONT_SIZE);
  _sideIcon = HeaderViewKit::makeSideIcon(side);
  // setActive and refreshLevel use these parts without checking them, so init must fail when one
  // is missing.
  if (_avatar == nullptr || _levelText == nullptr || _sideIcon == nullptr) return false;
  HeaderViewKit::arrangeOpponent(this, _avatar, _levelText, _sideIcon);
  return true;
}

void EnemyHeaderView::setActive(bool active) { HeaderViewKit::setBlinking(_sideIcon, active); }

void EnemyHeaderView::onEnter() {
  RelativeBox::onEnter();
  // Both turn events are needed, one to start the blinking and one to end it: with _side white,
  // WHITE_START passes true and BLACK_START passes false.
  HeaderViewKit::listen(this, GameEvents::WHITE_START, [this] { setActive(_side == Piece::WHITE); });
  HeaderViewKit::listen(this, GameEvents::BLACK_START, [this] { setActive(_side == Piece::BLACK); });
  HeaderViewKit::listen(this, MatchEvents::LEVEL_CHANGE, [this] { refreshLevel(); });
}

void EnemyHeaderView::onExit() {
  // Mirrors the names in onEnter; the callbacks hold this, so an event added there must be named
  // here too.
  HeaderViewKit::forget({GameEvents::WHITE_START, GameEvents::BLACK_START, MatchEvents::LEVEL_CHANGE});
  RelativeBox::onExit();
}

// The scene's own listener of the same event has stored the new level by
// now, so the level comes from the player's standing, not from the payload.
void EnemyHeaderView::refreshLevel() {
  UserInfo* user = UserInfo::getInstance();
  _avatar->loadTexture(HeaderViewKit::avatarForLevel(user->getUserLevel()));
  _levelText->setString(user->getUserLevelString());
  // The new level's name can differ in length, so the box is laid out again around it.
  forceDoLayout();
}
