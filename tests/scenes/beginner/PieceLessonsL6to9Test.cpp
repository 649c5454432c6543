// Lessons 6 to 9 (horse, chariot, cannon, soldier): each opened from the
// lesson map, its four pages turned, mission 1 guided and mission 2 played
// against a scripted engine, won and lost; the progress they record opens
// the handicap lesson. Also the taps that must be taken once, a mission that
// cannot be made, and the horse's and cannon's page animations.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "game/table/GameLayer.h"
#include "platform/ImageView.h"
#include "platform/RefPtr.h"
#include "scenes/beginner/BeginnerMap.h"
#include "scenes/beginner/BeginnerMapScene.h"
#include "scenes/beginner/BeginnerPracticeL6Scene.h"
#include "scenes/beginner/BeginnerPracticeL6Scene2.h"
#include "scenes/beginner/BeginnerPracticeL7Scene2.h"
#include "scenes/beginner/BeginnerPracticeL8Scene2.h"
#include "scenes/beginner/BeginnerPracticeL9Scene2.h"
#include "scenes/beginner/BeginnerSceneL10.h"
#include "scenes/beginner/BeginnerSceneL6.h"
#include "scenes/beginner/BeginnerSceneL8.h"
#include "scenes/beginner/L6Page3.h"
#include "scenes/beginner/L6Page4.h"
#include "scenes/beginner/L7Page3.h"
#include "scenes/beginner/L8Page3.h"
#include "scenes/beginner/L9Page3.h"
#include "scenes/beginner/TimelinePage.h"
#include "services/UserData.h"
#include "tests/scenes/beginner/PieceLessonTest.h"
#include "ui/DialogBox.h"
#include "ui/PopupMessage.h"

namespace {

// Runs lessons 6 to 9 through one table and one set of helpers, with black's moves in mission 2
// fed by a scripted engine. A test builds the engine from a list of answers, hands it to the map
// or to a mission, and then alternates red's touches with waits for the board's history to grow.
// Progress is kept in UserData and read through UserInfo, so tests that depend on it set it first.
// The later tests cover double taps, missions that cannot be made, and page animations checked at
// given times.
struct Lesson {
  int number;
  const char* title;
  std::vector<std::string> red1;  // mission 1: red's script
  const char* wrong;              // a legal move mission 1 refuses
  const char* mission1;
  const char* mission2;
  std::vector<std::string> red2;     // mission 2: red's moves, the last one wins
  std::vector<std::string> black2;   // the engine's answers
  std::vector<std::string> shuffle;  // mission 2: red's moves repeated until the game is lost
};

// Black's only pieces are its general and two advisors; while the e-file is
// open between the generals the advisors may not move, so its answers are
// the general stepping between e9 and f9.
const std::vector<std::string> kKingSteps = {"e9f9", "f9e9"};

// In lessons 7 to 9 black has one answer fewer than red has moves, since red's last move ends the
// game. Lesson 6 is won by a capture without mate, so a fifth answer is ready there. Each shuffle
// goes out and back: h0g2, e9f9, g2h0, f9e9 restores the starting position after four moves.
const Lesson kLessons[] = {
    {6,
     "Move the horse",
     {"h0g2", "b0c2", "g2e3"},
     "b0a2",
     "Mission 1: move the horse.",
     "Mission 2: kill the opponent's general or advisor.",
     {"h0g2", "g2e3", "e3g4", "g4f6", "f6e8"},
     {"e9f9", "f9e9", "e9f9", "f9e9", "e9f9"},
     {"h0g2", "g2h0"}},
    {7,
     "Move the chariot",
     {"a0a9", "a9c9", "i0i6"},
     "i0i1",
     "Mission 1: move the chariot.",
     "Mission 2: kill the opponent's general.",
     {"a0a1", "a1a2", "i0i9"},
     {"e9f9", "f9e9"},
     {"a0a1", "a1a0"}},
    {8,
     "Move the cannon",
     {"h2e2", "b2b4", "b4e4"},
     "b2e2",
     "Mission 1: move the cannon.",
     "Mission 2: kill the opponent's general.",
     {"c0a2", "a2c4", "b2b9"},
     {"e9f9", "f9e9"},
     {"h2h1", "h1h2"}},
    {9,
     "Move the soldier",
     {"g3g4", "g4g5", "g5f5"},
     "a3a4",
     "Mission 1: move the soldier.",
     "Mission 2: kill the opponent's general.",
     {"a3a4", "e3e4", "e4e5", "e5f5", "f5f6", "f6f7", "f7f8"},
     {"e9f9", "f9e9", "e9f9", "f9e9", "e9f9", "f9e9"},
     {"c0a2", "a2c0"}},
};

// The engine's answers to its searches, one a "go", in order (or round and
// round); the engine thread and the test share them.
class Answers {
 public:
  Answers(std::vector<std::string> moves, bool cycle) : _moves(std::move(moves)), _cycle(cycle) {}
  // With e9f9 and f9e9 listed, a third search gets "nobestmove", or e9f9 again when cycling. An
  // empty list is caught first, which also keeps the modulo below from dividing by zero.
  std::string next() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_moves.empty() || (!_cycle && _next >= _moves.size())) return "nobestmove";
    return "bestmove " + _moves[_next++ % _moves.size()];
  }

 private:
  std::mutex _mutex;
  std::vector<std::string> _moves;
  bool _cycle;
  // Counts the answers given and is not wrapped itself; the modulo picks the move. Read and
  // written under _mutex.
  size_t _next = 0;
};

class PieceLessonsL6to9Test : public PieceLessonTest {
 protected:
  static ScriptedEngine answering(std::vector<std::string> moves, bool cycle = false) {
    // Answers holds a mutex and cannot be copied, so the handler shares one object. Copies of the
    // handler then draw from the same queue and do not start the list again.
    auto answers = std::make_shared<Answers>(std::move(moves), cycle);
    return ScriptedEngine([answers](const std::string& line) -> Lines {
      // Only a search uses up an answer; other lines, such as the "ucci" handshake, get the
      // standard reply.
      if (line.rfind("go", 0) == 0) return {answers->next()};
      return ScriptedEngine::standard(line);
    });
  }
  static void setProgress(int progress) {
    UserData::getInstance()->setIntegerForKey("BeginnerScene.PROGRESS", progress);
    // The stored value is written first, then the UserInfo state is reset, so that progress read
    // afterwards comes from the new value.
    UserInfo::resetForTesting();
  }
  // A fresh map with three hearts whose lessons play against `engine`.
  static BeginnerMapScene* pushMap(const ScriptedEngine& engine) {
    UserData::getInstance()->setIntegerForKey(BeginnerMapScene::STARS_KEY, 3);
    BeginnerMapScene* map = BeginnerMapScene::create();
    // ASSERT_NE can only be used in a function returning void, so the failure is recorded here and
    // null is returned for the caller to assert on.
    EXPECT_NE(map, nullptr);
    if (map == nullptr) return nullptr;
    // Set before the map is shown, so that a lesson opened from it already has the scripted engine
    // to pass on.
    map->setComputerMaker(scripted(engine));
    director().pushScene(map);
    director().step();
    return map;
  }
  // The index is zero-based, so lesson 6 is item 5. The wait outlasts the heart's flight, after
  // which the lesson should be running.
  static void openFromMap(BeginnerMapScene* map, int index) {
    tap(*map->getMap()->getItems().at(index).button);
    director().runFor(BeginnerMapScene::HEART_FLIGHT + 0.2f);
  }
  // Null when the running scene is of another type. A base class works too: MateMissionScene
  // stands for mission 2 of each of the four lessons.
  template <class T>
  static T* running() {
    return dynamic_cast<T*>(director().getRunningScene());
  }
  // A tap queued for the next frame, with other touches of the same frame.
  static void queueTap(const platform::Node& node, int id) {
    const platform::Size size = node.getContentSize();
    const platform::Point at = node.convertToWorldSpace(platform::Point(size.width / 2, size.height / 2));
    // No frame is stepped here, unlike in tap(), so several calls reach the scene together. Each
    // needs its own id to count as a separate touch.
    platform::TouchScript::touchDown(at, id);
    platform::TouchScript::touchUp(at, id);
  }
  // Searches the whole tree under the node and compares with the translated text, so the key is
  // the English wording and the match must be exact.
  static bool says(platform::Node& node, const std::string& key) {
    for (platform::Text* t : platform::SceneInspector::findAllOf<platform::Text>(node))
      if (t->getString() == text(key)) return true;
    return false;
  }
  static DialogBox* dialog() {
    std::vector<DialogBox*> boxes = shown<DialogBox>();
    return boxes.empty() ? nullptr : boxes.back();
  }
  // Until black (the engine) has answered and red may move again.
  static bool awaitMoves(const Board* board, size_t moves) {
    // The result tells whether the count was reached. The extra time runs in either case, because
    // a move enters the history before its piece has landed.
    const bool done = pumpUntil([board, moves] { return board->getHistory().size() >= moves; });
    director().runFor(Board::MOVE_DURATION + 0.1f);
    return done;
  }
  // Red's moves in mission 2, none but the last meeting the goal.
  static void playToWin(BeginnerPracticeBaseScene* mission, const std::vector<std::string>& red) {
    Board* board = mission->getBoard();
    for (size_t i = 0; i < red.size(); ++i) {
      // Before red's move i, counted from zero, i full rounds have been played: the fourth move
      // waits for 6 entries. For the first the count is already met and only the landing time
      // passes.
      ASSERT_TRUE(awaitMoves(board, 2 * i)) << "black answers before " << red[i];
      EXPECT_EQ(topOverView(), nullptr) << "not won before " << red[i];
      play(board, red[i]);
      // Exactly one more entry: a refused move would leave 2 * i, and later waits would then be
      // out of step with the script.
      ASSERT_EQ(board->getHistory().size(), 2 * i + 1) << "red's move is taken: " << red[i];
    }
    director().runFor(BeginnerPracticeBaseScene::SUCCESS_DELAY + 0.1f);
  }
  // Red's shuffle against the cycling engine until the game is lost (the
  // position repeats) or the move limit comes; the failure dialog, or null.
  static DialogBox* playToLose(BeginnerPracticeBaseScene* mission, const std::vector<std::string>& shuffle) {
    Board* board = mission->getBoard();
    // Red makes every second move, so half the limit is enough turns to reach it. The dialog
    // normally ends the loop sooner.
    for (size_t i = 0; i < BeginnerPracticeBaseScene::LONG_LIMIT / 2 && dialog() == nullptr; ++i) {
      // Black's answer may end the game instead of handing the turn back, so either event stops
      // the wait.
      pumpUntil([board, i] { return board->getHistory().size() >= 2 * i || dialog() != nullptr; });
      director().runFor(Board::MOVE_DURATION + 0.1f);
      // The dialog can also open while the last piece is landing; a touch on the board would then
      // be wasted.
      if (dialog() != nullptr) break;
      play(board, shuffle[i % shuffle.size()]);
    }
    // The loop can run out just after a red move, with the dialog still to come.
    pumpUntil([] { return dialog() != nullptr; }, 5);
    return dialog();
  }
};

// Progress 5 means lessons 1 to 5 are done, so item 5 (lesson 6) is open and item 6 is locked.
// Winning lesson 6 stores 6 and unlocks item 6, and the loop goes on from there without setting
// progress again. The order of the table therefore matters.
TEST_F(PieceLessonsL6to9Test, EachLessonFromTheMapStepsTheProgressUpToTheHandicapLesson) {
  setProgress(5);
  for (const Lesson& l : kLessons) {
    SCOPED_TRACE(l.number);
    ScriptedEngine engine = answering(l.black2);
    BeginnerMapScene* map = pushMap(engine);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->getMap()->getItems().at(l.number - 1).button->isEnabled());
    EXPECT_FALSE(map->getMap()->getItems().at(l.number).button->isEnabled()) << "the next lesson is locked";
    openFromMap(map, l.number - 1);
    auto* lesson = running<PieceLessonScene>();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->getLessonNumber(), l.number);
    EXPECT_EQ(lesson->getTitle(), text(l.title));
    // The mission classes differ by lesson, so the base class is given here; the mission text
    // checked below tells which one opened.
    turnAllPages<BeginnerPracticeBaseScene>(lesson, 4);
    EXPECT_EQ(progress(), l.number - 1);

    auto* mission1 = running<BeginnerPracticeBaseScene>();
    ASSERT_NE(mission1, nullptr);
    EXPECT_EQ(mission1->getMissionText()->getString(), text(l.mission1));
    // The base class stands for mission 2 here as well. The cast to MateMissionScene and its
    // lesson number settle which scene came up.
    playMission1<BeginnerPracticeBaseScene>(mission1, l.red1, l.wrong);

    auto* mission2 = running<MateMissionScene>();
    ASSERT_NE(mission2, nullptr);
    EXPECT_EQ(mission2->getLesson(), l.number);
    EXPECT_EQ(mission2->getMissionText()->getString(), text(l.mission2));
    EXPECT_TRUE(engine.waitFor("ucci")) << "mission 2 plays the scripted engine";
    playToWin(mission2, l.red2);
    OverView* done = topOverView();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->getText()->getString(), text("Congratulations on your successful completion of this chapter."));
    EXPECT_EQ(progress(), l.number - 1) << "recorded on OK";
    tap(*done->getOkButton());
    director().runFrames(2);
    EXPECT_EQ(progress(), l.number);
    // The same map object must be running again, so OK has to leave the mission and the lesson
    // beneath it in one go.
    ASSERT_EQ(director().getRunningScene(), map) << "back on the lesson map";
    EXPECT_TRUE(map->getMap()->getItems().at(l.number - 1).check->isVisible());
    EXPECT_TRUE(map->getMap()->getItems().at(l.number).button->isEnabled());
    // Drops this map, so the next round starts over the bare root with a new map and engine. The
    // stored progress stays.
    director().popToRootScene();
    director().runFrames(3);
  }
  ASSERT_EQ(progress(), 9);
  ScriptedEngine engine = answering({});
  BeginnerMapScene* map = pushMap(engine);
  ASSERT_NE(map, nullptr);
  openFromMap(map, 9);
  EXPECT_NE(running<BeginnerSceneL10>(), nullptr) << "lesson 10 opens from the map";
}

TEST_F(PieceLessonsL6to9Test, Mission2IsLostWhenTheGameEndsUnwonAndOffersAFreshTryOrTheWayBack) {
  for (const Lesson& l : kLessons) {
    SCOPED_TRACE(l.number);
    setProgress(l.number - 1);
    // The cycling answers keep black stepping between e9 and f9 for as long as red shuffles, so
    // the script cannot run dry before the loss.
    ScriptedEngine engine = answering(kKingSteps, true);
    BeginnerPracticeBaseScene* first = nullptr;
    // createWithComputer needs the concrete class at compile time, so the lesson number is turned
    // into a type here.
    switch (l.number) {
      case 6: first = BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL6Scene2>(scripted(engine)); break;
      case 7: first = BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL7Scene2>(scripted(engine)); break;
      case 8: first = BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL8Scene2>(scripted(engine)); break;
      default: first = BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL9Scene2>(scripted(engine)); break;
    }
    ASSERT_NE(first, nullptr);
    // Holding a reference keeps the old scene's memory in use, so the new mission cannot be given
    // the same address and the pointer comparison below is meaningful.
    const platform::RefPtr<BeginnerPracticeBaseScene> keep(first);  // compared after it has gone
    director().pushScene(first);
    director().step();
    DialogBox* lost = playToLose(first, l.shuffle);
    ASSERT_NE(lost, nullptr) << "the failure dialog";
    EXPECT_TRUE(says(*lost, "Mission failed, try again?"));
    EXPECT_EQ(topOverView(), nullptr);
    ASSERT_TRUE(tapButton("OK"));
    director().runFrames(3);
    auto* again = running<MateMissionScene>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first) << "a fresh mission 2";
    EXPECT_EQ(again->getLesson(), l.number);
    // Counts handshakes on the one engine script: the first player sent one, so a second shows
    // that the new mission started its own player.
    EXPECT_TRUE(engine.waitFor("ucci", 2)) << "its own computer player, the old one gone first";

    ASSERT_NE(playToLose(again, l.shuffle), nullptr);
    ASSERT_TRUE(tapButton("Cancel"));
    director().runFrames(3);
    EXPECT_EQ(director().getRunningScene(), scene) << "back where the mission was opened from";
    EXPECT_EQ(progress(), l.number - 1) << "the lesson stays uncompleted";
  }
}

TEST_F(PieceLessonsL6to9Test, InTheHorseLessonACaptureByEitherSideWinsElsewhereOnlyMate) {
  struct Case {
    int lesson;
    std::vector<std::string> red;
    std::vector<std::string> black;
    bool won;
  };
  // Lesson 6: the horse reaches f8 without taking anything, and the general takes it from f9, so
  // black's capture alone must win. Lesson 7: the chariot takes on e8 and is retaken from d9; two
  // captures and no mate, so nothing is won.
  for (const Case& c : {Case{6, {"h0g2", "g2f4", "f4g6", "g6f8"}, {"e9f9", "f9e9", "e9f9", "f9f8"}, true},
                        Case{7, {"i0i8", "i8e8"}, {"e9f9", "d9e8"}, false}}) {
    SCOPED_TRACE(c.lesson);
    setProgress(9);  // the whole course done before: winning again changes nothing
    ScriptedEngine engine = answering(c.black);
    // The two calls return different pointer types, so one is cast to the base to give the
    // conditional a common type.
    BeginnerPracticeBaseScene* mission =
        c.lesson == 6 ? static_cast<BeginnerPracticeBaseScene*>(
                            BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL6Scene2>(scripted(engine)))
                      : BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL7Scene2>(scripted(engine));
    ASSERT_NE(mission, nullptr);
    director().pushScene(mission);
    director().step();
    Board* board = mission->getBoard();
    for (size_t i = 0; i < c.red.size(); ++i) {
      ASSERT_TRUE(awaitMoves(board, 2 * i));
      play(board, c.red[i]);
    }
    // Black's last answer captures (lesson 6: the general takes the horse;
    // lesson 7: an advisor takes the chariot that took the other one).
    ASSERT_TRUE(awaitMoves(board, 2 * c.red.size()));
    ASSERT_TRUE(board->getHistory().back().captured);
    // Lesson 7 waits just as long, so that a popup wrongly raised there would have had time to
    // appear.
    director().runFor(BeginnerPracticeBaseScene::SUCCESS_DELAY + 0.1f);
    EXPECT_EQ(topOverView() != nullptr, c.won);
    if (c.won) {
      tap(*topOverView()->getOkButton());
      director().runFrames(2);
      EXPECT_EQ(director().getRunningScene(), scene);
      // Lesson 6 would record 6; the stored 9 must not be lowered to it.
      EXPECT_EQ(progress(), 9) << "a lesson done again leaves the progress";
    }
    director().popToRootScene();
    director().runFrames(3);
  }
}

TEST_F(PieceLessonsL6to9Test, Mission2FailsAtTheStartOfTheTurnAfterThe62ndMove) {
  ScriptedEngine engine = answering({});
  auto* mission = BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL9Scene2>(scripted(engine));
  ASSERT_NE(mission, nullptr);
  director().pushScene(mission);
  director().step();
  // The event is called directly with a history of blank moves, which spares playing 61 real ones;
  // what differs between the two calls is the length.
  mission->onMoveEvent(mission->getBoard()->getFen(), std::vector<Board::Move>(61));
  director().step();
  EXPECT_EQ(dialog(), nullptr) << "61 moves are still in play";
  mission->onMoveEvent(mission->getBoard()->getFen(), std::vector<Board::Move>(62));
  director().step();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(says(*dialog(), "Mission failed, try again?"));
}

// ---- taps taken once, missions that cannot be made ----

TEST_F(PieceLessonsL6to9Test, ATapDuringAPageTurnDoesNothing) {
  BeginnerSceneL6* lesson = push<BeginnerSceneL6>();
  ASSERT_NE(lesson, nullptr);
  director().runFor(BeginnerBaseScene::CARD_SECONDS + 0.05f);
  platform::TouchScript::tapNode(*lesson->getNextButton());
  director().runFrames(2);
  // Confirms that the page is still moving, so the taps that follow really fall within the turn.
  ASSERT_TRUE(lesson->getPageView()->isAutoScrolling());
  platform::TouchScript::tapNode(*lesson->getNextButton());
  director().runFrames(2);
  platform::TouchScript::tapNode(*lesson->getPrevButton());
  director().runFor(0.5f);
  // A second Next would have led to page 2 and Prev back to page 0.
  EXPECT_EQ(lesson->getPageView()->getCurrentPageIndex(), 1) << "one page on, neither skipped nor turned back";
  EXPECT_EQ(lesson->getNextButton()->getTitleText(), text("Next"));
}

TEST_F(PieceLessonsL6to9Test, TheWayToAMissionIsTakenOnceAndNeverMakesTwoComputerPlayers) {
  // The lesson: Next on the last page and the practice button in one frame.
  BeginnerSceneL6* lesson = push<BeginnerSceneL6>();
  ASSERT_NE(lesson, nullptr);
  director().runFor(BeginnerBaseScene::CARD_SECONDS + 0.05f);
  for (int i = 0; i < 3; ++i) press(lesson->getNextButton());
  ASSERT_EQ(lesson->getPageView()->getCurrentPageIndex(), 3);
  auto* practice = dynamic_cast<L6Page4*>(lesson->getPages()[3]);
  ASSERT_NE(practice, nullptr);
  ASSERT_TRUE(practice->hasPracticeCallback());
  director().runFor(0.7f);  // the pulsing button is up
  // Both ways into the mission are touched before a frame runs, so the second arrives when the
  // first has already been taken.
  queueTap(*lesson->getNextButton(), 0);
  queueTap(*practice->getImageView(), 1);
  director().runFrames(2);
  auto* mission1 = running<BeginnerPracticeL6Scene>();
  ASSERT_NE(mission1, nullptr);
  EXPECT_TRUE(shown<PopupMessage>().empty());

  // Mission 1 shows its success twice; OK twice in one frame.
  ScriptedEngine engine = answering({});
  director().popScene();
  director().runFrames(2);
  // Mission 1 is made anew with the scripted engine, so the handshakes counted below come from
  // players built with that maker.
  auto* guided = BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL6Scene>(scripted(engine));
  ASSERT_NE(guided, nullptr);
  director().pushScene(guided);
  director().step();
  for (const char* move : {"h0g2", "b0c2", "g2e3"}) {
    director().runFor(PuppetPlayer::ARROW_DELAY + 0.05f);
    play(guided->getBoard(), move);
    awaitAnswer();
  }
  director().runFor(BeginnerPracticeBaseScene::SUCCESS_DELAY + 0.2f);
  std::vector<OverView*> popups = shown<OverView>();
  ASSERT_EQ(popups.size(), 2u);
  // Both touches go to the OK button of the topmost popup; the other popup stays beneath it.
  for (int id = 0; id < 2; ++id) queueTap(*popups.back()->getOkButton(), id);
  director().runFrames(3);
  ASSERT_NE(running<BeginnerPracticeL6Scene2>(), nullptr);
  ASSERT_TRUE(engine.waitFor("ucci"));
  // The first handshake has been seen; the extra half second gives a second player time to show
  // itself before the count.
  director().runFor(0.5f);
  EXPECT_EQ(engine.count("ucci"), 1) << "one computer player";
  EXPECT_TRUE(shown<PopupMessage>().empty());
}

// A piece lesson whose first mission cannot be made.
class LessonWithoutMission : public PieceLessonScene {
 public:
  static LessonWithoutMission* create() { return platform::createAndInit<LessonWithoutMission>(); }
  using BeginnerBaseScene::init;
  bool init() override {
    // The empty std::function takes the place of the mission maker, so there is nothing to open.
    // Two pages are enough: one Next reaches the last, the next asks for the mission.
    return initLesson(6, "Move the horse", {L6Page3::create(), L6Page4::create()},
                      {"Move the horse", "Success lies in practice."}, std::function<platform::Scene*()>());
  }
};

TEST_F(PieceLessonsL6to9Test, AMissionThatCannotBeMadeIsToldAndThePlayerStays) {
  LessonWithoutMission* lesson = push<LessonWithoutMission>();
  ASSERT_NE(lesson, nullptr);
  director().runFor(BeginnerBaseScene::CARD_SECONDS + 0.05f);
  press(lesson->getNextButton());
  press(lesson->getNextButton());
  EXPECT_EQ(director().getRunningScene(), lesson);
  ASSERT_EQ(shown<PopupMessage>().size(), 1u);
  EXPECT_TRUE(says(*shown<PopupMessage>().front(), "The practice cannot be opened now, please try again."));
  EXPECT_TRUE(shown<OverView>().empty()) << "the lesson is not reported complete";
  // The lesson must not stay marked as leaving after the failure, so that it is still a scene the
  // player can use.
  EXPECT_FALSE(lesson->isLeaving());

  // Mission 1 whose mission 2 cannot have its computer player.
  auto* guided =
      BeginnerPracticeBaseScene::createWithComputer<BeginnerPracticeL6Scene>([]() -> AIPlayer* { return nullptr; });
  ASSERT_NE(guided, nullptr);
  director().pushScene(guided);
  director().step();
  for (const char* move : {"h0g2", "b0c2", "g2e3"}) {
    director().runFor(PuppetPlayer::ARROW_DELAY + 0.05f);
    play(guided->getBoard(), move);
    awaitAnswer();
  }
  director().runFor(BeginnerPracticeBaseScene::SUCCESS_DELAY + 0.2f);
  ASSERT_NE(topOverView(), nullptr);
  tap(*topOverView()->getOkButton());
  director().runFrames(2);
  EXPECT_EQ(director().getRunningScene(), guided) << "the player stays on mission 1";
  ASSERT_EQ(shown<PopupMessage>().size(), 1u);
  EXPECT_TRUE(says(*shown<PopupMessage>().front(), "The practice cannot be opened now, please try again."));
  EXPECT_TRUE(shown<OverView>().empty()) << "Exit can be reached once the notice is closed";
}

// ---- pages ----

bool endsWith(const std::string& path, const std::string& tail) {
  // The length is compared first, because the sizes are unsigned and a longer tail would make the
  // subtraction wrap round.
  return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

// Next to `page`, and frames until it has started (its base picture is in).
void startPage(platform::Button* next, const Page* page) {
  platform::TouchScript::tapNode(*next);
  // Gives up after 120 frames, so a page that does not start leads to failed checks in the test
  // and not to an endless loop.
  for (int i = 0; i < 120 && page->getImageBox()->getChildren().empty(); ++i) platform::Director::getInstance().step();
}

// The opacity of the picture `name` in the page's image box; -1 before it is loaded.
int opacityOf(const Page* page, const std::string& name) {
  // The result tells two states apart: -1 means the picture has not been added, 0 that it is there
  // but faded out.
  for (platform::Node* child : page->getImageBox()->getChildren()) {
    auto* image = dynamic_cast<platform::ImageView*>(child);
    if (image != nullptr && image->getTexture() != nullptr &&
        endsWith(image->getTexture()->getKey(), Page::picture(name)))
      return image->getDisplayedOpacity();
  }
  return -1;
}

std::string marker(const char* stem, int n) {
  char name[48];
  std::snprintf(name, sizeof name, "E10.3%s%04d@3x.png", stem, n);
  return name;
}

TEST_F(PieceLessonsL6to9Test, TheHorsesLegsAreHobbledOnTheFramesOfTheTable) {
  BeginnerSceneL6* lesson = push<BeginnerSceneL6>();
  ASSERT_NE(lesson, nullptr);
  auto* page = dynamic_cast<L6Page3*>(lesson->getPages()[2]);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->getLegend().size(), 4u);
  director().runFor(BeginnerBaseScene::CARD_SECONDS + 0.05f);
  press(lesson->getNextButton());
  // The page is started here and not with press(), whose half second would already use up 30
  // frames of the animation.
  startPage(lesson->getNextButton(), page);
  // Frames are counted at 60 a second from the start of the page, and only the difference is run:
  // from 5 to 25 is 20 frames, or 1/3 s. The frames asked for must therefore rise.
  const auto atFrame = [](int frame, int& now) {
    director().runFor(static_cast<float>(frame - now) / 60);
    now = frame;
  };
  int now = 0;
  atFrame(5, now);
  // 1/6 s is frame 10, so at frame 5 the horse has not been added.
  EXPECT_EQ(opacityOf(page, "E10.3ma@3x.png"), -1) << "the horse comes at 1/6 s";
  atFrame(25, now);
  EXPECT_GE(opacityOf(page, "E10.3ri0001@3x.png"), 0) << "the first path at 1/3 s";
  EXPECT_EQ(opacityOf(page, marker("go", 1)), -1) << "its marker 1/6 s later";
  atFrame(555, now);  // every legal marker has blinked twice and stands
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(opacityOf(page, marker("go", n)), 255) << n;
  EXPECT_EQ(opacityOf(page, marker("noway", 1)), -1);
  EXPECT_GE(opacityOf(page, marker("obstacle", 1)), 0) << "the first blocker from frame 550";
  EXPECT_EQ(opacityOf(page, marker("obstacle", 2)), -1);
  atFrame(600, now);  // the first blocker has turned markers 1 and 8
  // A replaced marker stays in the image box at opacity 0, while an illegal one whose turn has not
  // come is still -1.
  EXPECT_EQ(opacityOf(page, marker("go", 1)), 0);
  EXPECT_EQ(opacityOf(page, marker("go", 8)), 0);
  EXPECT_EQ(opacityOf(page, marker("go", 2)), 255);
  EXPECT_GE(opacityOf(page, marker("noway", 1)), 0);
  EXPECT_EQ(opacityOf(page, marker("noway", 2)), -1);
  atFrame(845, now);  // the end: every illegal marker stands, no legal one
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(opacityOf(page, marker("go", n)), 0) << n;
    EXPECT_EQ(opacityOf(page, marker("noway", n)), 255) << n;
  }
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(opacityOf(page, marker("obstacle", k)), 255) << k;
  for (platform::Widget* widget : page->getLegend()) EXPECT_EQ(widget->getOpacity(), 255);
}

TEST_F(PieceLessonsL6to9Test, TheCannonsFlipBookEndsOnItsLastFrame) {
  BeginnerSceneL8* lesson = push<BeginnerSceneL8>();
  ASSERT_NE(lesson, nullptr);
  auto* page = dynamic_cast<L8Page3*>(lesson->getPages()[2]);
  ASSERT_NE(page, nullptr);
  director().runFor(BeginnerBaseScene::CARD_SECONDS + 0.05f);
  press(lesson->getNextButton());
  startPage(lesson->getNextButton(), page);
  // True only for a picture that is loaded, visible and fully opaque; one not yet added counts as
  // not visible.
  const auto visible = [page](int k) {
    char name[32];
    std::snprintf(name, sizeof name, "E12.3gif%04d@3x.png", k);
    for (platform::Node* child : page->getImageBox()->getChildren()) {
      auto* image = dynamic_cast<platform::ImageView*>(child);
      if (image != nullptr && image->getTexture() != nullptr &&
          endsWith(image->getTexture()->getKey(), Page::picture(name)))
        return image->isVisible() && image->getOpacity() == 255;
    }
    return false;
  };
  director().runFor(0.75f);
  EXPECT_TRUE(visible(2)) << "the cannon alone";
  EXPECT_TRUE(visible(1)) << "the screen and the target";
  director().runFor(0.5f);  // 1.25 s: frame 4
  EXPECT_FALSE(visible(2));
  EXPECT_FALSE(visible(3));
  EXPECT_TRUE(visible(4));
  director().runFor(2.0f);  // past 17/6 s
  // At 3.25 s in all, pictures 3 to 8 have given way to 9, while picture 1 stays up throughout.
  for (int k = 3; k < 9; ++k) EXPECT_FALSE(visible(k)) << k;
  EXPECT_TRUE(visible(9));
  EXPECT_TRUE(visible(1));
}

TEST_F(PieceLessonsL6to9Test, LegendPagesStandTheirPicturesAboveTheLegendRow) {
  // The pages have no parent at first, and removeFromParent below takes the parent away again; the
  // RefPtr keeps each alive in between.
  const std::vector<platform::RefPtr<Page>> pages = {L6Page3::create(), L7Page3::create(), L9Page3::create()};
  for (const platform::RefPtr<Page>& held : pages) {
    Page* page = held.get();
    ASSERT_NE(page, nullptr);
    const auto* timed = dynamic_cast<TimelinePage*>(page);
    // The legend is reached through TimelinePage where the page is one, otherwise through L6Page3
    // itself.
    const std::vector<platform::Widget*>& legend =
        timed != nullptr ? timed->getLegend() : dynamic_cast<L6Page3*>(page)->getLegend();
    ASSERT_EQ(legend.size(), 4u);
    EXPECT_EQ(dynamic_cast<platform::Text*>(legend[1])->getString(), text("Illegal"));
    EXPECT_EQ(dynamic_cast<platform::Text*>(legend[3])->getString(), text("Legal"));
    for (platform::Widget* widget : legend) EXPECT_EQ(widget->getOpacity(), 0);
    scene->addChild(page);
    page->start();
    director().runFor(0.3f);
    for (platform::Widget* widget : legend) EXPECT_EQ(widget->getOpacity(), 255);
    // Stopping must undo the start, with the legend hidden and the image box emptied, so that a
    // page shown again begins from the same state.
    page->stop();
    for (platform::Widget* widget : legend) EXPECT_EQ(widget->getOpacity(), 0);
    EXPECT_TRUE(page->getImageBox()->getChildren().empty());
    page->removeFromParent();
  }
}

}  // namespace
