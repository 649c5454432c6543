/*
 * Builds a practice table for a lesson and carries it from the first turn to the next scene. The
 * fen initializers make a board and two players and hand them to the full initializer, which lays
 * out table, banner and Exit. While the scene is on stage, the table's events reach onMoveEvent
 * and onLoseEvent, whose overrides call the flows at the end: a success popup or a retry dialog.
 * The game goes on beneath these popups, so the flags _won, _leaving, _failureShown and _retrying
 * keep one ending from running twice or into another.
 */
#include "scenes/beginner/BeginnerPracticeBaseScene.h"

#include "engine/AIPlayer.h"
#include "game/model/Rule.h"
#include "game/table/GameEvents.h"
#include "game/table/GameLayer.h"
#include "game/table/PuppetPlayer.h"
#include "game/table/UIPlayer.h"
#include "platform/CallFunction.h"
#include "platform/Color.h"
#include "platform/CustomEvent.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/Sequence.h"
#include "scenes/beginner/OverView.h"
#include "scenes/match/ComputerFailure.h"
#include "services/Localization.h"
#include "services/UserInfo.h"
#include "ui/BGLayer.h"
#include "ui/DialogBox.h"
#include "ui/PopupMessage.h"

using platform::Director;
using platform::Point;
using platform::Size;

namespace {

// Must name every event that onEnterScene listens to: onExitScene removes by this list, and a
// listener left behind would still hold the scene's pointer.
const char* const kEvents[] = {GameEvents::WHITE_START, GameEvents::BLACK_START, GameEvents::GAMEOVER};
const char* const kUnknownMission = "Mission: unknown";
const char* const kChapterDone = "Congratulations on your successful completion of this chapter.";
const char* const kMission1Done = "Mission 1 completed, continue to next stage.";
const char* const kCannotOpen = "The practice cannot be opened now, please try again.";

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

platform::EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }

UIPlayer* makeHuman(Board* board) {
  UIPlayer* human = UIPlayer::create();
  if (human == nullptr) return nullptr;
  // Whatever the scripted or computer side asks (a draw, a take-back) is granted.
  human->autoAccept = true;
  human->board = board;
  human->side = 0;
  return human;
}

PuppetPlayer* makePuppet(Board* board, const BeginnerPracticeBaseScene::Script& script, bool automatic) {
  PuppetPlayer* puppet = PuppetPlayer::create();
  if (puppet == nullptr) return nullptr;
  puppet->board = board;
  puppet->script = script;
  puppet->autoPlay = automatic;
  return puppet;
}

}  // namespace

// ---- the four initializers ----

bool BeginnerPracticeBaseScene::init(Board* board, Player* red, Player* black) {
  if (!UIScene::init()) return false;
  // The initializers below pass their players on unchecked, so a failed makeHuman or makePuppet is
  // caught here.
  if (board == nullptr || red == nullptr || black == nullptr) return false;
  BGLayer* background = BGLayer::create();
  if (background == nullptr) return false;
  addChild(background, -1);

  const Size design = getDesignSize();
  const Point origin = getDesignOrigin();
  _gameLayer = GameLayer::create(red, black, board);
  if (_gameLayer == nullptr) return false;
  _gameLayer->setAnchorPoint(Point(0.5f, 0.5f));
  _gameLayer->setPosition(origin.x + design.width / 2, origin.y + design.height / 2);
  addUIChild(_gameLayer);

  _banner = platform::ImageView::create(BANNER);
  _missionText = platform::Text::create(kUnknownMission, "", 60);
  if (_banner == nullptr || _missionText == nullptr) return false;
  _banner->setAnchorPoint(Point(0.5f, 0));
  // The anchor is the banner's bottom edge, which lands 20 units above a centred board: with a
  // design height of 1920 and a board 1000 high, 960 + 500 + 20 = 1480 above the origin.
  _banner->setPosition(origin.x + design.width / 2,
                       origin.y + design.height / 2 + board->getContentSize().height / 2 + 20);
  addUIChild(_banner);
  const Size banner = _banner->getContentSize();
  _missionText->setTextColor(platform::Color(240, 213, 172));
  _missionText->setAnchorPoint(Point(0, 0.5f));
  _missionText->setPosition(30, banner.height / 2);
  // Sizing to the content must be off for the fixed area below to hold. It leaves 30 units free on
  // the left and right, and 10 above and below: a banner 900 wide gives text from 30 to 870.
  _missionText->ignoreContentAdaptWithSize(false);
  _missionText->setTextAreaSize(Size(banner.width - 60, banner.height - 20));
  _missionText->setTextHorizontalAlignment(platform::TextHAlignment::Center);
  _missionText->setTextVerticalAlignment(platform::TextVAlignment::Center);
  _banner->addChild(_missionText);

  // Set only once the table and banner exist, so a mission may use getBoard() after this init has
  // returned true, not before.
  _red = red;
  _black = black;
  _board = board;
  // A selected piece always shows where it may go, whatever the tips switch says.
  _board->setAlwaysShowTips(true);

  _exitButton = platform::Button::create("common/menu.png");
  // A null button does not fail the init; the mission then runs without Exit.
  if (_exitButton != nullptr) {
    _exitButton->setTitleText(text("Exit"));
    _exitButton->setTitleFontSize(48);
    _exitButton->setTitleColor(platform::Color(231, 204, 143));
    _exitButton->setAnchorPoint(Point(0, 0));
    _exitButton->setPosition(0, 20);
    _exitButton->addClickEventListener([](platform::Widget*) { Director::getInstance().popScene(); });
    addBGChild(_exitButton, 0);
  }
  // The scene's enter step runs before its children's, so these listeners
  // hear the table's first turn event.
  setOnEnterCallback([this]() { onEnterScene(); });
  setOnExitCallback([this]() { onExitScene(); });
  return true;
}

// An empty script is allowed: black then plays random moves from its first turn, as mission 2 of
// lessons 4 and 5 has it.
bool BeginnerPracticeBaseScene::init(const std::string& fen, const Script& blackScript) {
  Board* board = Board::createWithFen(fen, PieceType::SHADOW);
  if (board == nullptr) return false;
  UIPlayer* red = makeHuman(board);
  PuppetPlayer* black = makePuppet(board, blackScript, true);
  return init(board, red, black);
}

bool BeginnerPracticeBaseScene::init(const std::string& fen, const Script& redScript, const Script& blackScript) {
  Board* board = Board::createWithFen(fen, PieceType::SHADOW);
  if (board == nullptr) return false;
  // Not automatic, unlike black: the player makes red's moves, and the script only guides them.
  PuppetPlayer* red = makePuppet(board, redScript, false);
  PuppetPlayer* black = makePuppet(board, blackScript, true);
  return init(board, red, black);
}

bool BeginnerPracticeBaseScene::init(const std::string& fen) {
  Board* board = Board::createWithFen(fen, PieceType::SHADOW);
  if (board == nullptr) return false;
  UIPlayer* red = makeHuman(board);
  // Only one computer player can run the engine at a time.
  AIPlayer* black = makeComputer();
  // Checked here rather than left to the full init, because the failure handler is set on black
  // before that call.
  if (black == nullptr) {
    platform::Log::write("BeginnerPracticeBaseScene: the computer player cannot be made");
    return false;
  }
  black->setFailureHandler([this]() { ComputerFailure::tell(this); });
  return init(board, red, black);
}

// A maker handed in goes before the built-in engine. It has to be set before init runs, which is
// why createWithComputer stores it first.
AIPlayer* BeginnerPracticeBaseScene::makeComputer() { return _computerMaker ? _computerMaker() : AIPlayer::create(); }

void BeginnerPracticeBaseScene::onMoveEvent(const std::string&, std::vector<Board::Move>) {}

// The mission 1 scenes keep this empty hook, so a game that ends there without a mate brings no
// retry dialog.
void BeginnerPracticeBaseScene::onLoseEvent() {}

void BeginnerPracticeBaseScene::setMission(const std::string& key) {
  if (_missionText != nullptr) _missionText->setString(text(key));
}

// ---- on and off stage ----

void BeginnerPracticeBaseScene::onEnterScene() {
  // One handler serves both sides' turns, so a mission is tested after red's moves and after
  // black's. The board is null once retry() has cleared the scene, while the listeners stay until
  // the scene exits.
  auto turn = [this](platform::CustomEvent&) {
    if (_board != nullptr) onMoveEvent(_board->getFen(), _board->getHistory());
  };
  events().addCustomListener(GameEvents::WHITE_START, turn);
  events().addCustomListener(GameEvents::BLACK_START, turn);
  events().addCustomListener(GameEvents::GAMEOVER, [this](platform::CustomEvent& e) {
    // An event without text counts as an empty payload, which leaves the decision to the mate test
    // in onGameOver.
    onGameOver(e.text() != nullptr ? *e.text() : std::string());
  });
}

void BeginnerPracticeBaseScene::onExitScene() {
  for (const char* name : kEvents) events().removeCustomListeners(name);
}

// A payload naming black as winner loses at once. Otherwise the final position decides: a mate is
// left to the mission, while a draw, having none, loses.
void BeginnerPracticeBaseScene::onGameOver(const std::string& payload) {
  if (_board == nullptr) return;
  // Red mating is a mission's own business (its onMoveEvent saw the move);
  // any other end loses.
  if (payload.find("WIN:BLACK") != std::string::npos || !Rule::getInstance()->isMate(_board->getFen())) onLoseEvent();
}

// ---- the flows ----

void BeginnerPracticeBaseScene::showSuccess(const std::string& message, std::function<void()> onOk) {
  if (_banner != nullptr) _banner->loadTexture(BANNER_DONE);
  // The delay runs as an action of this scene, so stopAllActions() in retry() also cancels a popup
  // that is still waiting.
  runAction(platform::Sequence::create(
      {platform::Delay::create(SUCCESS_DELAY), platform::CallFunction::create([this, message, onOk]() {
         OverView* popup = OverView::create();
         if (popup == nullptr) return;
         popup->getText()->setString(text(message));
         popup->setCallback(onOk);
         // Mission 1 tells its success twice, the second popup over the
         // first: the screen is dimmed once, as under the chapter's popup.
         for (platform::Node* child : getChildren())
           if (dynamic_cast<OverView*>(child) != nullptr) popup->leaveDimmingToTheOneBelow();
         // Added after the loop, which would otherwise find the new popup itself and take it for
         // one below.
         addPopupChild(popup);
       })}));
}

void BeginnerPracticeBaseScene::runMission1Success(SceneMaker mission2) {
  showSuccess(kMission1Done, [this, mission2]() {
    // Mission 1 shows its success twice: the OK of either popup, once.
    if (_leaving) return;
    // Mission 2 is made only when OK is pressed. An empty maker is treated like one that fails.
    platform::Scene* next = mission2 ? mission2() : nullptr;
    if (next == nullptr) {
      platform::Log::write("BeginnerPracticeBaseScene: mission 2 cannot be made");
      // The success popups go, so that Exit can be reached under the notice.
      std::vector<platform::Node*> done;
      // Collected first and removed afterwards, because removing a child changes the list being
      // walked.
      for (platform::Node* child : getChildren())
        if (dynamic_cast<OverView*>(child) != nullptr) done.push_back(child);
      for (platform::Node* popup : done) popup->removeFromParent();
      if (PopupMessage* told = PopupMessage::create(text(kCannotOpen), text("OK"))) addPopupChild(told);
      return;
    }
    // Set only when mission 2 exists, so after a failed try a success popup still to come can try
    // again.
    _leaving = true;
    Director::getInstance().replaceScene(next);
  });
}

// The limit is tested before the goal and counts both sides. With 22, red's 11th move makes 21 and
// may still win; black's 11th makes 22 and loses, whatever the position.
bool BeginnerPracticeBaseScene::passesMoveLimit(const std::vector<Board::Move>& moves, size_t limit) {
  if (moves.size() >= limit) {
    onLoseEvent();
    return false;
  }
  // With no moves there is nothing to judge, and callers may rely on moves.back() after a true
  // result.
  return !moves.empty();
}

void BeginnerPracticeBaseScene::runMission2Success(int lesson) {
  // The game goes on under the popup; however it ends now, the mission is won.
  _won = true;
  // This can be called on two turns running, since a goal such as two exchanged pieces still holds
  // after black's reply; each call brings its own popup.
  showSuccess(kChapterDone, [this, lesson]() {
    // A second success popup (a capture answered by a capture) must not pop the lesson map too.
    if (_leaving) return;
    _leaving = true;
    // Progress is recorded on OK, not when the goal is met: leaving by Exit before that records
    // nothing.
    UserInfo::getInstance()->setBeginnerProgress(lesson);
    Director::getInstance().popScene();
  });
}

void BeginnerPracticeBaseScene::runMission2Failure(SceneMaker freshMission2) {
  // Past the move limit every further turn reports a loss again, so a dialog already open, a retry
  // under way or a win turns the call away.
  if (_failureShown || _retrying || _won) return;
  _failureShown = true;
  DialogBox* ask = DialogBox::create(text("Mission failed, try again?"), text("OK"), text("Cancel"),
                                     [this, freshMission2](bool again) {
                                       _failureShown = false;
                                       if (!again) {
                                         Director::getInstance().popScene();
                                         return;
                                       }
                                       // After the dialog's own handler has returned.
                                       platform::RefPtr<BeginnerPracticeBaseScene> self(this);
                                       // The counted reference keeps the scene alive until the
                                       // posted call runs, even if it has left the stage by then.
                                       Director::getInstance().getScheduler().postToMainThread(
                                           [self, freshMission2]() { self->retry(freshMission2); });
                                     });
  // With the flag cleared, the next losing turn can ask again.
  if (ask == nullptr) {
    _failureShown = false;
    return;
  }
  addPopupChild(ask);
}

void BeginnerPracticeBaseScene::retry(const SceneMaker& freshMission2) {
  // The call was posted, so the scene may have been left meanwhile; replacing the running scene
  // would then hit another one.
  if (_retrying || !isRunning()) return;
  _retrying = true;
  // A success popup still waiting must not appear on the emptied scene.
  stopAllActions();
  // The old players (a computer player's engine above all) go before the
  // new mission makes its own.
  removeAllChildren();
  // These pointed into the children just removed. The turn and game-over listeners are still
  // active and test _board, so it must be null before anything else runs.
  _gameLayer = nullptr;
  _board = nullptr;
  _red = _black = nullptr;
  _banner = nullptr;
  _missionText = nullptr;
  _exitButton = nullptr;
  platform::Scene* next = freshMission2 ? freshMission2() : nullptr;
  if (next == nullptr) {
    // Nothing is left of this mission: back to the lesson map rather than a blank screen.
    platform::Log::write("BeginnerPracticeBaseScene: the mission cannot be made again");
    Director::getInstance().popScene();
    return;
  }
  Director::getInstance().replaceScene(next);
}
