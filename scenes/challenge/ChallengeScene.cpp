/*
 * Sets up the game of one endgame gate by configuring a shared TableFlow instead of running the
 * table itself. game() supplies the settings, the popups and the callbacks; init then builds the
 * table from the gate's position and adds the tip button. A win is written to the stored progress,
 * and a restart goes back through createWithComputer with the same gate and maker.
 */
#include "scenes/challenge/ChallengeScene.h"

#include <vector>

#include "game/table/GameEvents.h"
#include "platform/Button.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "scenes/match/ChallengeLoseView.h"
#include "scenes/match/ChallengeWinView.h"
#include "scenes/match/FightDrawView.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/TableMaker.h"
#include "scenes/match/TableMenu.h"
#include "services/Firebase.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "ui/UiEvents.h"

using platform::Point;

namespace {

constexpr const char* kContent = "ChallengeScene";

// The game menu: title key and the item's key (analytics and event).
const std::vector<TableMenu::Item> kMenu = {
    {"regret", GameEvents::REGRET}, {"again", UiEvents::RESET}, {"setting", MatchEvents::SETTING}};

}  // namespace

ChallengeScene* ChallengeScene::create(EndGameData::EndGameItem gate) {
  return createWithComputer(std::move(gate), ComputerMaker());
}

ChallengeScene* ChallengeScene::createWithComputer(EndGameData::EndGameItem gate, ComputerMaker maker) {
  // The maker goes into the flow before init runs, because init already builds the table.
  return TableMaker::make<ChallengeScene>([&](ChallengeScene* scene) {
    scene->_flow.setComputerMaker(std::move(maker));
    return scene->init(std::move(gate));
  });
}

bool ChallengeScene::init(EndGameData::EndGameItem gate) {
  if (!UIScene::init()) return false;
  // Stored before the build, which takes its position from here. The enemy header used below comes
  // from the table, so it can be reached only after the build has succeeded.
  _gate = std::move(gate);
  if (!_flow.build(_gate.data.fen, false, KeptGame())) return false;
  getEnemyHeader()->setLevel(getGateNumber());
  platform::Button* tip = addTipButton();
  if (tip == nullptr) return false;
  // getTipButton reads the button back from the flow, so this call also makes it known to the
  // scene's own turn callback.
  _flow.setHintButton(tip);
  return true;
}

// Called from the initialiser of _flow, while the scene is still being constructed. _gate is
// declared earlier and so exists, but init has not filled it yet. That is why the gate's number is
// read inside the lambdas; read directly here, it would be that of an empty gate.
TableFlow::Game ChallengeScene::game() {
  TableFlow::Game game;
  game.owner = "ChallengeScene";
  game.content = kContent;
  game.computerLevel = COMPUTER_LEVEL;
  game.autoAccept = true;
  game.logTakeBackResults = false;
  game.enemyHeader = ComputerTable::header<ChallengeEnemyHeaderView>;
  game.selfHeader = ComputerTable::header<ChallengeSelfHeaderView>;
  // Take-backs only on red's turn; a new game starts at once, unasked, and
  // an item acts once the menu has closed.
  game.menu = kMenu;
  // Goes with "regret" standing first in kMenu; keep the two in step when the menu's order
  // changes.
  game.turnItems = 1;
  game.confirmReset = false;
  game.chooseNextFrame = true;
  game.hintLevel = HINT_LEVEL;
  game.hintMiss = TableFlow::HintMiss::SAY_NO_TIP;
  game.busyHintCosts = true;
  game.repeatNotice = true;
  game.chessbookKind = UserData::SAVE_CHALLENGE;
  game.popups = {[]() -> GameOverView* { return FightDrawView::create(); },
                 [this]() -> GameOverView* { return ChallengeWinView::create(getGateNumber()); },
                 [this]() -> GameOverView* { return ChallengeLoseView::create(getGateNumber()); }};
  // Writes the gate's number unless the stored progress is higher: at progress 4, winning gate 5
  // stores 5, while at progress 7 it stays 7.
  game.onWin = [this]() {
    UserInfo* info = UserInfo::getInstance();
    if (info->getChallengeProgress() <= getGateNumber()) info->setChallengeProgress(getGateNumber());
  };
  // The argument is ignored, as either way the same gate is played again. The gate is copied, not
  // moved, because this scene still reads its number.
  game.next = [this](bool) -> UIScene* { return createWithComputer(_gate, _flow.getComputerMaker()); };
  // The tip button is usable only on red's turn.
  game.onTurn = [this](bool white) { TableMenu::setButtonEnabled(getTipButton(), white); };
  return game;
}

// Anchored at its top right corner, 20 in from the right edge and 60 below the top: a 640 by 1136
// design area with origin 0, 0 puts that corner at 620, 1076. A click only logs and dispatches
// MatchEvents::TIP; the hint itself is left to whoever listens. Null makes init fail.
platform::Button* ChallengeScene::addTipButton() {
  platform::Button* tip = TableMenu::titledButton("common/D2btn_w64@3x.png", "tip");
  if (tip == nullptr) return nullptr;
  const platform::Size size = getDesignSize();
  const Point origin = getDesignOrigin();
  tip->setAnchorPoint(Point(1, 1));
  tip->setPosition(origin.x + size.width - 20, origin.y + size.height - 60);
  tip->addClickEventListener([](platform::Widget*) {
    platform::Log::write("tip click");
    Firebase::getInstance()->LogEventSelectContent(kContent, MatchEvents::TIP);
    platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(MatchEvents::TIP);
  });
  addUIChild(tip);
  return tip;
}
