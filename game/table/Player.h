#pragma once

#include <functional>
#include <string>

#include "game/table/PlayerDelegate.h"
#include "platform/Node.h"

// One side of a game: told when its turn starts and ends, asked by the
// other side's requests, told the answers to its own. It acts only through
// its delegate, which GameLayer writes when the table is built.
//
// Request types: "move" (payload a move text), "draw" (payload the position
// with moves), "regret" and "resign" (empty payloads). Replies: "draw" and
// "regret" with "accept" or "deny".
class Player : public platform::Node {
 public:
  using Answer = std::function<void(bool)>;

  std::string name;
  PlayerDelegate* delegate = nullptr;  // not owned

  using Node::init;
  virtual bool init(const std::string& playerName);
  // The turn begins, with the position with moves.
  virtual void start(const std::string& fenWithMoves) = 0;
  // The turn is over or suspended: no move until started again.
  virtual void stop() = 0;
  virtual void onRequest(const std::string& type, const std::string& payload, Answer answer) = 0;
  virtual void onReply(const std::string& type, const std::string& payload) = 0;

  std::string describe() const override { return "player=" + name; }
};
