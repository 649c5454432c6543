/*
 * Sets up the part common to players: a centred anchor and a name.
 */
#include "game/table/Player.h"

bool Player::init(const std::string& playerName) {
  if (!Node::init()) return false;
  setAnchorPoint(platform::Point(0.5f, 0.5f));
  name = playerName;
  return true;
}
