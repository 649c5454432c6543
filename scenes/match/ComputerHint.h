#pragma once

#include <functional>
#include <string>

class AIPlayer;
class RewardedHelps;
class UIPlayer;

// One hint at a time for the player of a game against the computer: the
// player's turn stops, the computer thinks for them with the help that asks
// for hints off, and its answer comes back to the table, which plays it. A
// part of its table. Main thread only.
class ComputerHint {
 public:
  using Answer = std::function<void(const std::string& move)>;
  // Turns off, while the computer thinks, what asks for help, and on again.
  using HelpSwitch = std::function<void(bool enabled)>;

  explicit ComputerHint(HelpSwitch helpSwitch) : _switch(std::move(helpSwitch)) {}

  bool isPending() const { return _pending; }
  // The game ended: an answer still on its way does nothing.
  void cancel() { _pending = false; }
  // The player asked for a hint: with none left the advertisement offer is
  // made; in an open game with no hint pending one is spent (with
  // `busyCosts`, also in a game over or while one is pending, for nothing),
  // and asked for when it is the player's turn (`fen` is read only then).
  void request(RewardedHelps& helps, bool gameOpen, bool playersTurn, bool busyCosts, UIPlayer* human,
               AIPlayer* computer, const std::function<std::string()>& fen, Answer answer);
  // Asks `computer` for the move of `human` in `fen`; false (and nothing
  // asked) when either player is missing.
  bool ask(UIPlayer* human, AIPlayer* computer, const std::string& fen, Answer answer);
  // The answer arrived: logged, and the help is on again. False when the
  // hint was cancelled meanwhile: then the answer is not to be played.
  bool arrive(const std::string& move);

 private:
  HelpSwitch _switch;
  bool _pending = false;
};
