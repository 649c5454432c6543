#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scenes/match/ComputerHint.h"
#include "scenes/match/ComputerTable.h"
#include "scenes/match/KeptGame.h"
#include "scenes/match/RewardedHelps.h"
#include "scenes/match/TableMenu.h"
#include "scenes/match/TableResult.h"

namespace platform {
class Button;
class CustomEvent;
class Node;
}  // namespace platform
class AIPlayer;
class SelfHeaderView;
class UIPlayer;
class UIScene;

// What every game against the computer does, held by its scene: the flow
// owns the table's kit (the table, the take-backs and hints, the menu, the
// hint in progress) and runs the game from building the table to leaving
// it: the table's listeners while the scene is on stage (one list, so that
// leaving removes every name it added), keeping a running game when the
// player goes home, restarting, the result popup, hints, the menu, saving
// and sharing. Each game supplies what makes it different in a `Game`.
//
// Only one computer player can run the engine at a time, so a restart
// removes every child of the scene (and with them its computer player)
// before it makes the scene that replaces it.
//
// Main thread only.
class TableFlow {
 public:
  using ComputerMaker = TableSeats::ComputerMaker;

  // When a running game is worth keeping on the way home.
  enum class KeepWhen {
    LEFT_THE_OPENING,  // its position with moves is not the standard opening
    MOVED,             // a move was played on this table
  };
  // What the player gets from a hint whose answer is no move ("nobestmove",
  // or nothing after a time-out).
  enum class HintMiss {
    TABLE_REFUSES,  // it is played as a move, which the table refuses as illegal
    TURN_BACK,      // the turn goes back to the player
    SAY_NO_TIP,     // "nobestmove": "Oops, no tip!" and the turn back; else as TABLE_REFUSES
  };

  struct Game {
    const char* owner = "";    // the scene in the log
    const char* content = "";  // the scene in the analytics of the menu's items
    int computerLevel = 0;
    bool autoAccept = false;         // the person grants every request but a move at once
    bool logTakeBackResults = true;  // every take-back advertisement result is logged
    ComputerTable::HeaderMaker enemyHeader;
    ComputerTable::HeaderMaker selfHeader;

    // The running game kept on the way home: its saved-games kind (-1: none
    // is kept), when it is kept, and the level the row records.
    int keptKind = -1;
    KeepWhen keepWhen = KeepWhen::MOVED;
    std::function<int()> keptLevel;

    // The menu: its items, how many of the first ones only on the player's
    // turn, how far above its usual place it opens, whether "again" asks
    // first and whether a chosen item acts only once the menu has gone.
    std::vector<TableMenu::Item> menu;
    int turnItems = 0;
    float menuRaise = 0;
    bool confirmReset = true;
    bool chooseNextFrame = false;
    // The level menu of the menu's "EV_LEVEL" item; empty: no such item.
    std::function<platform::Node*()> levelMenu;
    // A level chosen there: stored, and the level now in force returned.
    // Empty: the game has no levels ("EV_LEVEL_CHANGE" is not listened to).
    std::function<int(int chosen)> changeLevel;

    // Hints: the level the computer thinks one at (-1: its own), what a
    // hint without a move gives, and whether one asked for while another is
    // computed is spent for nothing.
    int hintLevel = -1;
    HintMiss hintMiss = HintMiss::TABLE_REFUSES;
    bool busyHintCosts = false;

    // The events the game listens to besides those of every game.
    bool switchesSides = false;  // "EV_SWITCH": a new game with the seats exchanged
    bool repeatNotice = false;   // "EV_ILLEGAL_REPEAT"
    bool drawOffers = false;     // "EV_DRAW_EVENT": the menu button is off while an offer waits
    // The saved-games kind of a chessbook saved from the result ("EV_SAVE";
    // -1: the result offers no save).
    int chessbookKind = -1;

    TableResult::Popups popups;
    std::function<void()> onWin;  // what a win records, before its popup
    // The scene of a new game, with the seats exchanged or not.
    std::function<UIScene*(bool exchanged)> next;
    // A turn began (red's when `white`).
    std::function<void(bool white)> onTurn;
    // The game ended or its computer failed: what the game shows of its
    // own while the computer thinks goes.
    std::function<void()> quieten;
  };

  TableFlow(UIScene* scene, Game game);

  void setComputerMaker(ComputerMaker maker) { _computerMaker = std::move(maker); }
  const ComputerMaker& getComputerMaker() const { return _computerMaker; }
  // The level the computer plays at from now on.
  void setComputerLevel(int level);
  int getComputerLevel() const { return _computerLevel; }

  // The running game kept by this game's kind, if any.
  KeptGame readKept() const;
  // The background and the table of `fen` (or of the kept game, which is
  // resumed with its clock, steps and helps and then forgotten), seated for
  // a player on black when `playerBlack`, and the menu button. False when
  // any part cannot be made; the kept game then stays for the next try.
  bool build(const std::string& fen, bool playerBlack, const KeptGame& kept);
  // A button of the game's own that asks for hints: it, in place of the menu
  // button, is off while the computer thinks one.
  void setHintButton(platform::Button* button) { _hintButton = button; }

  const ComputerTable& getTable() const { return _table; }
  UIPlayer* getHuman() const;
  AIPlayer* getComputer() const;
  platform::Button* getMenuButton() const { return _menu.getButton(); }
  platform::Button* getHintButton() const { return _hintButton; }
  const RewardedHelps& getHelps() const { return _helps; }
  bool isPlayerBlack() const { return _playerBlack; }
  bool isHumanToMove() const;
  bool isHintPending() const { return _hint.isPending(); }
  bool isGameOver() const { return _gameOver; }

 private:
  Player* makePlayer(bool white, Board* board);
  SelfHeaderView* clock() const;
  void onEnter();
  void onExit();
  void listen(const char* name, std::function<void(platform::CustomEvent&)> handler);
  void listenAll();

  void keepAndLeave();
  bool worthKeeping() const;
  void restart(bool exchanged);
  void restartNextFrame(bool exchanged);
  void onLevelChange(platform::CustomEvent& event);
  void onGameOver(const std::string& result);
  void showResult(const std::string& result);
  void askSave();
  void onDrawEvent(platform::CustomEvent& event);

  void openMenu();
  void onMenuItem(const std::string& event);
  bool onOwnItem(const std::string& event);
  void onHintRequest();
  void onHintReply(const std::string& move);
  void setHelpEnabled(bool enabled);
  bool isHelpEnabled() const;

  UIScene* _scene;
  Game _game;
  ComputerTable _table;
  RewardedHelps _helps;
  TableMenu _menu;
  ComputerHint _hint;
  ComputerMaker _computerMaker;
  int _computerLevel = 0;
  bool _playerBlack = false;
  bool _gameOver = false;  // once "EV_GAMEOVER" was heard nothing is kept
  bool _restarting = false;
  platform::Button* _hintButton = nullptr;
  std::vector<std::string> _listened;  // every name this table listens to while on stage
};
