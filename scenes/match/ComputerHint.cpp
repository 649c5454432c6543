/*
 * Runs one hint at a time: request checks and spends, ask stops the human player and sets the
 * computer thinking, and arrive takes the answer back. The _pending flag ties them together: ask
 * sets it, arrive or cancel clears it, and an answer that finds it cleared is refused.
 */
#include "scenes/match/ComputerHint.h"

#include "engine/AIPlayer.h"
#include "game/table/UIPlayer.h"
#include "platform/Log.h"
#include "scenes/match/RewardedHelps.h"

void ComputerHint::request(RewardedHelps& helps, bool gameOpen, bool playersTurn, bool busyCosts, UIPlayer* human,
                           AIPlayer* computer, const std::function<std::string()>& fen, Answer answer) {
  if (!helps.hasHint()) return;
  const bool busy = !gameOpen || _pending;
  if (busy && !busyCosts) return;
  // Spent before the turn is checked, so asking outside the player's turn costs a hint and gets
  // nothing.
  helps.spendHint();
  // With one player of each kind the computer's seat has no UIPlayer.
  if (!playersTurn) {
    platform::Log::write("not user side");
    return;
  }
  if (busy) {
    platform::Log::write("tip is disabled");
    return;
  }
  ask(human, computer, fen(), std::move(answer));
}

bool ComputerHint::ask(UIPlayer* human, AIPlayer* computer, const std::string& fen, Answer answer) {
  if (human == nullptr || computer == nullptr) return false;
  _switch(false);
  // Set before getHelp, so even an answer that came back at once would find the hint pending.
  _pending = true;
  human->stop();
  computer->getHelp(fen, std::move(answer));
  return true;
}

bool ComputerHint::arrive(const std::string& move) {
  platform::Log::write("TIP: %s", move.c_str());
  if (!_pending) return false;
  _pending = false;
  _switch(true);
  return true;
}
