// The person's touches and dialogs, the game menus' events, the lesson
// puppet, and whole games between two people played by taps.
#include <gtest/gtest.h>

#include "game/table/GameLayer.h"
#include "game/table/PuppetPlayer.h"
#include "game/table/UIPlayer.h"
#include "platform/Button.h"
#include "platform/SceneInspector.h"
#include "tests/game/table/TableFixture.h"
#include "tests/support/ScreenBox.h"
#include "ui/DialogBox.h"
#include "ui/PopupMessage.h"
#include "ui/UIScene.h"

using platform::Point;

namespace {

// Answers every prompt with a fixed choice and keeps what was asked.
struct PromptLog {
  // Kept in the order asked. Nested prompts, such as a reply shown while a request is being
  // answered, are added as they occur.
  std::vector<UIPlayer::Prompt> prompts;
  bool choice = true;
  // The closure holds this object's address, so the log must outlive the player it is given to. It
  // answers inside the call, so a dispatched menu event returns with the whole exchange of
  // request, answer and reply already done. A prompt with no answer callback is a plain notice and
  // is only recorded.
  UIPlayer::Presenter presenter() {
    return [this](const UIPlayer::Prompt& p) {
      prompts.push_back(p);
      // Answers through the caller's prompt, not the stored copy: answering can raise another
      // prompt on this same log, and that push_back may move the stored ones.
      if (p.answer) p.answer(choice);
    };
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& p : prompts) out.push_back(p.message);
    return out;
  }
};

// Two touch-driven people at one board, with their dialogs answered by the prompt logs and sound
// names kept in a list. Each test calls buildPeople first; until then the pointers are null.
class PlayersTest : public TableTest {
 protected:
  // The board, sides and presenters are set before the layer joins the scene, because joining
  // starts the game. Side 0 is red, which the table's events call WHITE, and side 1 is black,
  // matching the argument order of GameLayer::create.
  void buildPeople(const std::string& fen) {
    board = Board::createWithFen(fen, PieceType::SHADOW);
    board->setPosition(540, 608);
    red = UIPlayer::create();
    black = UIPlayer::create();
    red->board = black->board = board;
    red->side = 0;
    black->side = 1;
    red->setPresenter(redPrompts.presenter());
    black->setPresenter(blackPrompts.presenter());
    layer = GameLayer::create(red, black, board);
    layer->setEffectPlayer([this](const std::string& s) { sounds.push_back(s); });
    // Listening begins before the layer joins the scene, so events sent on entry are recorded too.
    recordEvents();
    scene->addChild(layer);
    director().step();
  }
  // Plays a whole line by taps, letting each move land.
  void tapLine(const std::vector<std::string>& moves) {
    // Each move is two taps: "h2e2" touches (7, 2) and then (4, 2). The wait lets the other side
    // start, since a side takes touches only on its own turn. A refused move can be played this
    // way too and simply leaves the turn where it was.
    for (const std::string& m : moves) {
      tapMove(board, m);
      letMoveLand();
    }
  }
  // Without a payload the event names nobody and both people act on it; with "WHITE" or "BLACK"
  // only that side does. The payload is passed as a pointer, so the caller's string has to live
  // through the call.
  void dispatch(const std::string& name, const std::string* payload = nullptr) {
    if (payload == nullptr) {
      director().getEventDispatcher().dispatchCustomEvent(name);
    } else {
      director().getEventDispatcher().dispatchCustomEvent(name, payload);
    }
  }

  Board* board = nullptr;
  UIPlayer* red = nullptr;
  UIPlayer* black = nullptr;
  GameLayer* layer = nullptr;
  // The presenters point into these logs, so they are fixture members and not locals of
  // buildPeople.
  PromptLog redPrompts, blackPrompts;
  std::vector<std::string> sounds;
};

TEST_F(PlayersTest, FirstTouchSelectsOnlyAPieceOfTheSideToMove) {
  buildPeople(Board::START_FEN);
  EXPECT_TRUE(red->isTouchEnabled());
  EXPECT_FALSE(black->isTouchEnabled());
  tapPoint(board, 7, 7);  // black's cannon
  EXPECT_EQ(red->getSelected(), nullptr);
  tapPoint(board, 4, 4);  // empty
  EXPECT_EQ(red->getSelected(), nullptr);
  tapPoint(board, 7, 2);  // still a first touch
  ASSERT_NE(red->getSelected(), nullptr);
  EXPECT_TRUE(board->isSelected(Point(7, 2)));
}

TEST_F(PlayersTest, SecondTouchMovesTheSelectionOrSendsTheMove) {
  buildPeople(Board::START_FEN);
  tapPoint(board, 7, 2);
  tapPoint(board, 1, 2);  // the other cannon
  EXPECT_FALSE(board->isSelected(Point(7, 2)));
  EXPECT_TRUE(board->isSelected(Point(1, 2)));
  // Tapping the selected piece again keeps it selected; it does not toggle the selection off.
  tapPoint(board, 1, 2);  // the same piece again
  EXPECT_TRUE(board->isSelected(Point(1, 2)));
  EXPECT_EQ(red->getSelected(), board->pick(Point(1, 2)));
  tapPoint(board, 4, 2);
  // The selection is gone and the move is in the history before the piece has landed. Only the
  // change of turn waits for the landing, which is why the touch checks come after letMoveLand.
  EXPECT_EQ(red->getSelected(), nullptr);
  EXPECT_EQ(board->getHistory().size(), 1u);
  EXPECT_EQ(board->getFenWithMove(), Board::START_FEN + " moves b2e2");
  letMoveLand();
  EXPECT_TRUE(black->isTouchEnabled());
  EXPECT_FALSE(red->isTouchEnabled());

  // A second touch on an empty point off the piece's lines is refused.
  tapPoint(board, 1, 9);
  // The piece on b9 is a knight, so b9b5 is no move for it. The refusal raises an event and a
  // sound, and black keeps its turn.
  tapPoint(board, 1, 5);
  EXPECT_EQ(events.back(), "EV_ILLEGAL:BLACK");
  EXPECT_EQ(sounds.back(), "illegal");
  EXPECT_TRUE(black->isTouchEnabled());
}

TEST_F(PlayersTest, ATouchOffTheGridDropsTheSelection) {
  buildPeople(Board::START_FEN);
  tapPoint(board, 0, 3);  // red's soldier
  ASSERT_NE(red->getSelected(), nullptr);
  // The picture's bottom edge, below every grid square (it used to find a0).
  platform::TouchScript::tap(Point(540, 4));
  EXPECT_EQ(red->getSelected(), nullptr);
  EXPECT_FALSE(board->isSelected(Point(0, 3)));
  EXPECT_TRUE(board->getHistory().empty());
  // eventsNamed compares prefixes, so an empty result also rules out EV_ILLEGAL_CHECKING and
  // EV_ILLEGAL_REPEAT. A touch off the grid is dropped before it can count as a move.
  EXPECT_TRUE(eventsNamed("EV_ILLEGAL").empty());
  // And as a first touch it selects nothing.
  platform::TouchScript::tap(Point(540, 4));
  EXPECT_EQ(red->getSelected(), nullptr);
}

TEST_F(PlayersTest, RequestsAreAskedAndRepliesShown) {
  buildPeople(Board::START_FEN);
  // Red would refuse, so the draw checked below can only come from black accepting red's offer.
  redPrompts.choice = false;
  dispatch("EV_DRAW", nullptr);  // both people hear it; black, not to move, offers too
  ASSERT_FALSE(blackPrompts.prompts.empty());
  EXPECT_EQ(blackPrompts.prompts[0].kind, UIPlayer::Prompt::DIALOG);
  EXPECT_EQ(blackPrompts.prompts[0].message, "Opponent request to draw");
  EXPECT_EQ(blackPrompts.prompts[0].firstButton, "Accept");
  EXPECT_EQ(blackPrompts.prompts[0].secondButton, "Deny");
  // Black accepted red's offer: the game is drawn and the second offer is moot.
  EXPECT_EQ(eventsNamed("EV_GAMEOVER"), std::vector<std::string>{"EV_GAMEOVER:DRAW:"});
}

TEST_F(PlayersTest, MenuEventsReachThePlayerTheyName) {
  buildPeople(Board::START_FEN);
  blackPrompts.choice = false;
  const std::string blackWord = "BLACK", shortWord = "BLA";
  // Black asks, so only red is prompted. Red's log says yes by default, and black is shown nothing
  // for a granted request.
  dispatch("EV_REGRET", &blackWord);
  EXPECT_EQ(redPrompts.messages(), std::vector<std::string>{"Opponent request to regret"});
  EXPECT_TRUE(blackPrompts.prompts.empty());
  // The name must match in full: "BLA" reaches neither player, and red's count stays at one.
  dispatch("EV_REGRET", &shortWord);
  EXPECT_EQ(redPrompts.prompts.size(), 1u);
  // Red's request runs to its end before black's. Black is asked and refuses, red is shown the
  // refusal, and then red is asked on black's behalf. With the earlier request, that makes three
  // messages in red's log.
  dispatch("EV_REGRET", nullptr);  // both ask: black refuses red, red grants black
  EXPECT_EQ(blackPrompts.messages(), std::vector<std::string>{"Opponent request to regret"});
  EXPECT_EQ(redPrompts.messages(), (std::vector<std::string>{"Opponent request to regret", "Opponent refuse to regret",
                                                             "Opponent request to regret"}));

  // With autoAccept set, a request is answered yes without a prompt and a reply is not shown, so
  // the prompt count must not change.
  red->autoAccept = true;
  const size_t shown = redPrompts.prompts.size();
  bool answered = false;
  red->onRequest("draw", Board::START_FEN, [&answered](bool yes) { answered = yes; });
  red->onReply("draw", "deny");
  EXPECT_TRUE(answered);
  EXPECT_EQ(redPrompts.prompts.size(), shown);
}

TEST_F(PlayersTest, ResigningAsksFirst) {
  buildPeople(Board::START_FEN);
  // The confirmation goes to the side that resigns. A no leaves the game running; after a yes the
  // opponent is told, the opponent wins and both sides stop taking touches.
  redPrompts.choice = false;
  const std::string whiteWord = "WHITE";
  dispatch("EV_RESIGN", &whiteWord);
  EXPECT_EQ(redPrompts.messages(), std::vector<std::string>{"Are you sure to resign?"});
  EXPECT_TRUE(eventsNamed("EV_GAMEOVER").empty());
  redPrompts.choice = true;
  dispatch("EV_RESIGN", &whiteWord);
  EXPECT_EQ(blackPrompts.messages(), std::vector<std::string>{"Opponent throw in the towel"});
  EXPECT_EQ(eventsNamed("EV_GAMEOVER"), std::vector<std::string>{"EV_GAMEOVER:WIN:BLACK"});
  EXPECT_FALSE(red->isTouchEnabled());
  EXPECT_FALSE(black->isTouchEnabled());
}

TEST_F(PlayersTest, LeavingTheStageDropsTheMenuListeners) {
  buildPeople(Board::START_FEN);
  // One listener for each of the two people. They must go with the layer, or a later menu event
  // would call players that have left the stage.
  EXPECT_EQ(director().getEventDispatcher().countCustomListeners("EV_REGRET"), 2u);
  layer->removeFromParent();
  EXPECT_EQ(director().getEventDispatcher().countCustomListeners("EV_REGRET"), 0u);
}

TEST_F(PlayersTest, TakeBackClearsTheSelection) {
  buildPeople(Board::START_FEN);
  tapLine({"h2e2", "h9g7"});
  tapPoint(board, 4, 2);  // red picks its cannon up again...
  ASSERT_NE(red->getSelected(), nullptr);
  // Black accepts, so both plies are undone, red's cannon move and black's answer, and red is to
  // move from the start position again.
  dispatch("EV_REGRET", nullptr);  // ...and asks to take back instead (black accepts)
  EXPECT_EQ(red->getSelected(), nullptr);
  EXPECT_FALSE(board->isSelected(Point(4, 2)));
  // With an empty history the text is the bare FEN, without a "moves" part.
  EXPECT_EQ(board->getFenWithMove(), Board::START_FEN);
  // The next touch is a first touch again: an empty point selects nothing.
  tapPoint(board, 4, 4);
  EXPECT_TRUE(board->getHistory().empty());
  EXPECT_TRUE(red->isTouchEnabled());
}

// A bare UI scene, used as the stage on which a player without a presenter opens its dialogs.
class KitTable : public UIScene {
 public:
  static KitTable* create() { return platform::createAndInit<KitTable>(); }
};

// Returns the first button with exactly this title, or null when there is none, so callers check
// the result before tapping it.
platform::Button* buttonTitled(platform::Node& root, const std::string& title) {
  for (platform::Button* b : platform::SceneInspector::findAllOf<platform::Button>(root))
    if (b->getTitleText() == title) return b;
  return nullptr;
}

TEST_F(PlayersTest, WithoutAPresenterTheKitsDialogsAsk) {
  KitTable* table = KitTable::create();
  director().replaceScene(table);
  director().step();
  UIPlayer* person = UIPlayer::create();
  table->addUIChild(person);
  // Starts at -1 so that an unanswered request differs from a no (0) and a yes (1).
  int answer = -1;
  person->onRequest("draw", Board::START_FEN, [&answer](bool yes) { answer = yes; });
  // A frame is run after each request, tap and reply before the scene is searched, so that the
  // dialog has been put up or taken down by then.
  director().step();
  ASSERT_EQ(platform::SceneInspector::findAllOf<DialogBox>(*table).size(), 1u);
  platform::Button* accept = buttonTitled(*table, "Accept");
  ASSERT_NE(accept, nullptr);
  platform::TouchScript::tapNode(*accept);
  director().step();
  EXPECT_EQ(answer, 1);
  EXPECT_TRUE(platform::SceneInspector::findAllOf<DialogBox>(*table).empty());

  person->onReply("regret", "deny");
  director().step();
  ASSERT_EQ(platform::SceneInspector::findAllOf<PopupMessage>(*table).size(), 1u);
  EXPECT_NE(buttonTitled(*table, "OK"), nullptr);
}

// ---- whole games between two people ----

TEST_F(PlayersTest, GameToMate) {
  // Red's chariots stand on b8 and a7. After d0d1 black has only e9f9: e8 is on the b8 chariot's
  // row, and on d9 the general would face red's down an open file. Then a7a9 checks along the top
  // row while b8 still covers f8, which is mate. The last sound is "check"; mate has no sound of
  // its own here.
  buildPeople("4k4/1R7/R8/9/9/9/9/9/9/3K5 r");
  tapLine({"d0d1", "e9f9", "a7a9"});
  EXPECT_EQ(eventsNamed("EV_MATED"), std::vector<std::string>{"EV_MATED:WHITE"});
  EXPECT_EQ(eventsNamed("EV_GAMEOVER"), std::vector<std::string>{"EV_GAMEOVER:WIN:WHITE"});
  EXPECT_EQ(sounds, (std::vector<std::string>{"move", "move", "check"}));
  EXPECT_FALSE(red->isTouchEnabled());
  EXPECT_FALSE(black->isTouchEnabled());
}

TEST_F(PlayersTest, GameToARepetitionDraw) {
  buildPeople(Board::START_FEN);
  const std::vector<std::string> shuffle = {"b0c2", "b9c7", "c2b0", "c7b9"};
  std::vector<std::string> line;
  // Four plies bring the knights home, so the start position stands at plies 0, 4 and 8, and ply
  // 12 would repeat it once more. That ply is refused, which leaves 11 in the history.
  for (int i = 0; i < 12; ++i) line.push_back(shuffle[i % 4]);
  tapLine(line);
  // The twelfth ply would bring the start position back a fourth time.
  EXPECT_EQ(eventsNamed("EV_ILLEGAL_REPEAT"), std::vector<std::string>{"EV_ILLEGAL_REPEAT:DRAW:"});
  EXPECT_EQ(eventsNamed("EV_GAMEOVER"), std::vector<std::string>{"EV_GAMEOVER:DRAW:"});
  EXPECT_EQ(board->getHistory().size(), 11u);
  EXPECT_FALSE(red->isTouchEnabled());
}

TEST_F(PlayersTest, GameWithATakeBackToResignation) {
  buildPeople(Board::START_FEN);
  tapLine({"h2e2", "h9g7", "e2e6"});
  EXPECT_EQ(sounds.back(), "capture");
  // On its own turn black takes back red's capture and its own knight move.
  const std::string blackWord = "BLACK";
  // A take-back returns the turn to the side that asks, so two plies go here and h2e2 stays.
  // Black's turn starts for the third time: after h2e2, after e2e6 and after the undo.
  dispatch("EV_REGRET", &blackWord);
  EXPECT_EQ(board->getFenWithMove(), Board::START_FEN + " moves h2e2");
  EXPECT_EQ(sounds.back(), "undo");
  EXPECT_EQ(eventsNamed("EV_BLACK_START").size(), 3u);
  tapLine({"b9b8"});  // knights do not move straight
  EXPECT_EQ(eventsNamed("EV_ILLEGAL"), std::vector<std::string>{"EV_ILLEGAL:BLACK"});
  tapLine({"b9c7", "e2e6"});
  // The refused b9b8 left no trace; the three plies are h2e2, b9c7 and e2e6.
  EXPECT_EQ(board->getHistory().size(), 3u);
  const std::string whiteWord = "WHITE";
  dispatch("EV_RESIGN", &whiteWord);
  EXPECT_EQ(eventsNamed("EV_GAMEOVER"), std::vector<std::string>{"EV_GAMEOVER:WIN:BLACK"});
}

TEST_F(PlayersTest, GameToAnAcceptedDraw) {
  buildPeople(Board::START_FEN);
  tapLine({"h2e2", "h9g7", "b0c2"});
  const std::string blackWord = "BLACK";
  // Only black offers here, so there is exactly one request and one reply, and the draw leaves the
  // history as it was.
  dispatch("EV_DRAW", &blackWord);
  EXPECT_EQ(redPrompts.messages(), std::vector<std::string>{"Opponent request to draw"});
  EXPECT_EQ(eventsNamed("EV_DRAW_EVENT"), (std::vector<std::string>{"EV_DRAW_EVENT:REQUEST", "EV_DRAW_EVENT:REPLY"}));
  EXPECT_EQ(eventsNamed("EV_GAMEOVER"), std::vector<std::string>{"EV_GAMEOVER:DRAW:"});
  EXPECT_EQ(board->getHistory().size(), 3u);
}

// ---- the lesson puppet ----

class PuppetTest : public TableTest {
 protected:
  // The puppet plays red and a scripted player sits at black. The puppet's settings are made
  // before the layer joins the scene, because joining starts its turn. No frame is run here, so a
  // test can tell what happens during the start from what waits for the next frame.
  void build(const std::string& fen, bool autoPlay, std::vector<std::string> script) {
    board = Board::createWithFen(fen, PieceType::SHADOW);
    board->setPosition(540, 608);
    puppet = PuppetPlayer::create();
    puppet->board = board;
    puppet->autoPlay = autoPlay;
    puppet->script = std::move(script);
    other = ScriptedPlayer::create();
    layer = GameLayer::create(puppet, other, board);
    recordEvents();
    scene->addChild(layer);
  }
  Board* board = nullptr;
  PuppetPlayer* puppet = nullptr;
  ScriptedPlayer* other = nullptr;
  GameLayer* layer = nullptr;
};

TEST_F(PuppetTest, AutoPuppetPlaysItsScriptOnTheNextFrame) {
  build(Board::START_FEN, true, {"h2e2"});
  EXPECT_TRUE(board->getHistory().empty()) << "not inside start";
  director().step();
  EXPECT_EQ(board->getFenWithMove(), Board::START_FEN + " moves h2e2");
  EXPECT_TRUE(puppet->script.empty());
}

TEST_F(PuppetTest, AutoPuppetWithoutScriptPlaysItsOnlyMove) {
  // Red's general on d0 next to the palace edge, boxed in: only d0d1 is legal.
  build("3k5/9/9/9/9/9/9/9/9/3K5 r", true, {});
  // No frame has run since build: without a script the move is made during the start itself,
  // unlike a scripted move.
  ASSERT_EQ(board->getHistory().size(), 1u);
  // Both generals stand on the open d file, so a step to d1 would leave them facing each other,
  // and c0 lies outside the palace. That leaves d0e0.
  EXPECT_EQ(board->getFenWithMove(), "3k5/9/9/9/9/9/9/9/9/3K5 r moves d0e0");
}

TEST_F(PuppetTest, GuidingPuppetShowsTheWayAndTakesOnlyTheScriptedMove) {
  build(Board::START_FEN, false, {"h2e2"});
  // The arrow is still missing after 0.1 s and must be there after 0.25 s in all.
  director().runFor(0.1f);
  EXPECT_EQ(puppet->getArrow(), nullptr);
  director().runFor(0.15f);
  ASSERT_NE(puppet->getArrow(), nullptr);
  EXPECT_TRUE(puppet->isTouchEnabled());
  tapPoint(board, 4, 2);  // the destination first: nothing
  tapPoint(board, 1, 2);  // another piece: nothing
  EXPECT_TRUE(board->getHistory().empty());
  tapPoint(board, 7, 2);
  EXPECT_TRUE(board->isSelected(Point(7, 2)));
  tapPoint(board, 4, 2);
  EXPECT_EQ(board->getFenWithMove(), Board::START_FEN + " moves h2e2");
  // The arrow and the touches end as soon as the move is sent, without waiting for it to land.
  EXPECT_EQ(puppet->getArrow(), nullptr);
  EXPECT_FALSE(puppet->isTouchEnabled());
  bool answered = false;
  // The guiding puppet leaves a request unanswered: the callback is not called at all, not even
  // with a no.
  puppet->onRequest("draw", "", [&answered](bool) { answered = true; });
  EXPECT_FALSE(answered);
}

// The guiding arrow hovers beside the piece it shows, on the first side
// (above, below, left, right) whose square holds no piece, and covers no
// piece there: the red chariot on e4 with pieces put around it one by one.
TEST_F(PuppetTest, TheArrowStandsBesideItsPieceWhereItHidesNoOther) {
  struct Case {
    std::string fen;
    Point side;  // from e4 to where the arrow stands
  };
  // Each row blocks one more side of e4: nothing, then e5 above, then e3 below as well, then d4 on
  // the left. The arrow therefore moves from above to below, left and right.
  const Case cases[] = {
      {"4k4/9/9/9/9/4R4/9/9/9/3K5 r", Point(0, 1)},
      {"4k4/9/9/9/4p4/4R4/9/9/9/3K5 r", Point(0, -1)},
      {"4k4/9/9/9/4p4/4R4/4P4/9/9/3K5 r", Point(-1, 0)},
      {"4k4/9/9/9/4p4/3PR4/4P4/9/9/3K5 r", Point(1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    // The script only makes the chariot the piece to point at. No tap follows, so e4e1 is not
    // played, even in the rows where e3 is occupied.
    build(c.fen, false, {"e4e1"});
    director().runFor(PuppetPlayer::ARROW_DELAY + 0.05f);
    ASSERT_NE(puppet->getArrow(), nullptr);
    const Point at = worldOf(board, 4, 4);
    for (int frame = 0; frame < 35; ++frame) {  // a whole bounce
      const platform::Rect arrow = screenBox(*puppet->getArrow());
      const Point centre(arrow.getMidX() - at.x, arrow.getMidY() - at.y);
      // The dot product with the unit side vector is the distance from the piece's centre in the
      // expected direction. For the left side (-1, 0), an offset of (-90, 5) gives 90; an arrow on
      // the wrong side gives a negative or small value.
      ASSERT_GT(centre.x * c.side.x + centre.y * c.side.y, 60) << "frame " << frame;
      for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 9; ++y) {
          Piece* piece = board->pick(Point(static_cast<float>(x), static_cast<float>(y)));
          // The chariot itself is left out, since only the other pieces must stay uncovered.
          if (piece == nullptr || (x == 4 && y == 4)) continue;
          EXPECT_FALSE(boxesOverlap(arrow, screenBox(*piece), 1))
              << "covers " << x << "," << y << " at frame " << frame;
        }
      director().runFor(1.0f / 30);
    }
    // Takes this table off the stage before the next row builds its own.
    layer->removeFromParent();
  }
}

}  // namespace
