#pragma once

#include <functional>
#include <string>

// What a player may ask of the game table. GameLayer fills one per player
// with its own handlers for that colour; a player acts only through these.
struct PlayerDelegate {
  std::function<void(const std::string& move)> onMoveRequest;
  std::function<void()> onResignRequest;
  std::function<void()> onDrawRequest;
  std::function<void()> onRegretRequest;
  // The player declares the position a dead draw (its engine found no way
  // to win for either side). The game ends drawn; nobody is asked.
  std::function<void()> onDrawClaim;
};
