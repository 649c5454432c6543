#include "scenes/challenge/ChallengeScene.h"

#include <vector>

#include "engine/AIPlayer.h"
#include "game/table/Board.h"
#include "game/table/GameEvents.h"
#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "platform/Button.h"
#include "platform/CallFunction.h"
#include "platform/Color.h"
#include "platform/CustomEvent.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FadeOut.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/NodeCapture.h"
#include "platform/RefPtr.h"
#include "platform/RemoveSelf.h"
#include "platform/Sequence.h"
#include "platform/TextureCache.h"
#include "records/XQPgnFile.h"
#include "scenes/match/ChallengeEnemyHeaderView.h"
#include "scenes/match/ChallengeLoseView.h"
#include "scenes/match/ChallengeSelfHeaderView.h"
#include "scenes/match/ChallengeWinView.h"
#include "scenes/match/ChessbookExport.h"
#include "scenes/match/ComputerFailure.h"
#include "scenes/match/FightDrawView.h"
#include "scenes/match/GameOverView.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/TableLayout.h"
#include "services/Firebase.h"
#include "services/Localization.h"
#include "services/PlatformUtils.h"
#include "services/Sound.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "ui/BGLayer.h"
#include "ui/MenuBox.h"
#include "ui/PopupMessage.h"
#include "ui/ShareFileIndicator.h"
#include "ui/TextFieldBox.h"
#include "ui/UiEvents.h"

using platform::CustomEvent;
using platform::Point;

const char* const ChallengeScene::EVENTS[13] = {UiEvents::HOMEPAGE,
                                                MatchEvents::TIP,
                                                UiEvents::RESET,
                                                GameEvents::WHITE_START,
                                                GameEvents::BLACK_START,
                                                GameEvents::GAMEOVER,
                                                GameEvents::ILLEGAL_CHECKING,
                                                GameEvents::ILLEGAL,
                                                GameEvents::CHECKED,
                                                GameEvents::MATED,
                                                GameEvents::ILLEGAL_REPEAT,
                                                MatchEvents::SAVE,
                                                MatchEvents::SHARE};

namespace {

constexpr const char* kContent = "ChallengeScene";
constexpr const char* kShareFailed = "The chessbook could not be shared.";

// The game menu: title key and the item's key (analytics and event).
const std::vector<TableMenu::Item> kMenu = {
    {"regret", GameEvents::REGRET}, {"again", UiEvents::RESET}, {"setting", MatchEvents::SETTING}};

const platform::Color kNoticeTitle(240, 213, 172);

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

platform::EventDispatcher& events() { return platform::Director::getInstance().getEventDispatcher(); }

bool contains(const std::string* payload, const char* word) {
  return payload != nullptr && payload->find(word) != std::string::npos;
}

}  // namespace

ChallengeScene* ChallengeScene::create(EndGameData::EndGameItem gate) {
  return createWithComputer(std::move(gate), ComputerMaker());
}

ChallengeScene* ChallengeScene::createWithComputer(EndGameData::EndGameItem gate, ComputerMaker maker) {
  auto* scene = new (std::nothrow) ChallengeScene();
  if (scene == nullptr) return nullptr;
  scene->_computerMaker = std::move(maker);
  if (!scene->init(std::move(gate))) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

bool ChallengeScene::init(EndGameData::EndGameItem gate) {
  if (!UIScene::init()) return false;
  addChild(BGLayer::create(), -1);
  _gate = std::move(gate);
  if (!buildTable()) return false;
  addTipButton();
  _menu.addButton([this]() { openMenu(); });
  if (_tipButton == nullptr || getMenuButton() == nullptr) return false;
  _helps.setCounts(HELP_COUNT, HELP_COUNT);
  setOnEnterCallback([this]() { onEnterScene(); });
  setOnExitCallback([this]() { onExitScene(); });
  return true;
}

bool ChallengeScene::buildTable() {
  platform::RefPtr<Board> board(Board::createWithFen(_gate.data.fen, PieceType::SHADOW));
  if (!board) return false;
  _board = board.get();

  platform::RefPtr<UIPlayer> human(UIPlayer::create());
  if (!human) return false;
  human->autoAccept = true;
  human->board = _board;
  human->side = PieceType::WHITE;
  _human = human.get();

  // Another scene's computer may still hold the engine: then there is no
  // table to play on, and the caller stays where it is.
  platform::RefPtr<AIPlayer> computer(_computerMaker ? _computerMaker() : AIPlayer::create());
  if (!computer) {
    platform::Log::write("ChallengeScene: no computer player");
    return false;
  }
  _computer = computer.get();
  _computerLevel = COMPUTER_LEVEL;
  _computer->setLevel(_computerLevel);
  _computer->setFailureHandler([this]() { ComputerFailure::offerRestart(this); });

  _enemyHeader = ChallengeEnemyHeaderView::create(PieceType::BLACK);
  _selfHeader = ChallengeSelfHeaderView::create(PieceType::WHITE);
  _gameLayer = GameLayer::create(_human, _computer, _board);
  if (_enemyHeader == nullptr || _selfHeader == nullptr || _gameLayer == nullptr) return false;

  _enemyHeader->setLevel(getGateNumber());
  TableLayout::place(this, _enemyHeader, _selfHeader, _gameLayer);
  return true;
}

void ChallengeScene::addTipButton() {
  _tipButton = TableMenu::titledButton("common/D2btn_w64@3x.png", "tip");
  if (_tipButton == nullptr) return;
  const platform::Size size = getDesignSize();
  const Point origin = getDesignOrigin();
  _tipButton->setAnchorPoint(Point(1, 1));
  _tipButton->setPosition(origin.x + size.width - 20, origin.y + size.height - 60);
  _tipButton->addClickEventListener([](platform::Widget*) {
    platform::Log::write("tip click");
    Firebase::getInstance()->LogEventSelectContent(kContent, MatchEvents::TIP);
    events().dispatchCustomEvent(MatchEvents::TIP);
  });
  addUIChild(_tipButton);
}

// ---- on and off stage ----

void ChallengeScene::onEnterScene() {
  addListeners();
  platform::HostDevice::getInstance().setKeepScreenOn(true);
  _helps.onEnter();
}

void ChallengeScene::onExitScene() {
  for (const char* name : EVENTS) events().removeCustomListeners(name);
  platform::HostDevice::getInstance().setKeepScreenOn(false);
  _helps.onExit();
}

void ChallengeScene::addListeners() {
  auto on = [this](const char* name, std::function<void(CustomEvent&)> handler) {
    events().addCustomListener(name, std::move(handler), this);
  };
  on(UiEvents::HOMEPAGE, [](CustomEvent&) { platform::Director::getInstance().popToRootScene(); });
  on(MatchEvents::TIP, [this](CustomEvent&) { onTip(); });
  on(UiEvents::RESET, [this](CustomEvent&) { restart(); });
  on(GameEvents::WHITE_START, [this](CustomEvent&) { setTipEnabled(true); });
  on(GameEvents::BLACK_START, [this](CustomEvent&) { setTipEnabled(false); });
  on(GameEvents::GAMEOVER, [this](CustomEvent& e) { onGameOver(e.text() != nullptr ? *e.text() : std::string()); });
  on(GameEvents::ILLEGAL_CHECKING, [this](CustomEvent&) { notice("Will be checked", 1, centre()); });
  on(GameEvents::ILLEGAL, [this](CustomEvent&) { notice("Illegal move", 1, centre()); });
  on(GameEvents::CHECKED, [this](CustomEvent& e) { noticeForMover("checked", e); });
  on(GameEvents::MATED, [this](CustomEvent& e) { noticeForMover("mated", e); });
  on(GameEvents::ILLEGAL_REPEAT, [this](CustomEvent&) { notice("Perpetual check, game over!", 0.5f, centre()); });
  on(MatchEvents::SAVE, [this](CustomEvent&) { askSave(); });
  on(MatchEvents::SHARE, [this](CustomEvent&) { share(); });
}

// ---- the menu and take-backs ----

bool ChallengeScene::isRedToMove() const { return _board != nullptr && _board->getSideToMove() == PieceType::WHITE; }

void ChallengeScene::openMenu() {
  platform::RefPtr<ChallengeScene> self(this);
  MenuBox* menu = _menu.open(kMenu, [self](const std::string& key) {
    // Handled on the next frame, once the menu has closed.
    platform::Director::getInstance().getScheduler().postToMainThread([self, key]() {
      if (self->isRunning()) self->_menu.choose(key, [self](const std::string& own) { return self->onOwnItem(own); });
    });
  });
  if (menu == nullptr) return;
  menu->setEnabled(0, isRedToMove());
  if (!isTipEnabled()) {
    platform::Log::write("tip is disabled");
    menu->setEnabled(0, false);
  }
}

// A new game here starts at once, unasked.
bool ChallengeScene::onOwnItem(const std::string& key) {
  if (key != UiEvents::RESET) return false;
  events().dispatchCustomEvent(key);
  return true;
}

// ---- hints ----

void ChallengeScene::setTipEnabled(bool enabled) { TableMenu::setButtonEnabled(_tipButton, enabled); }

bool ChallengeScene::isTipEnabled() const { return _tipButton != nullptr && _tipButton->isEnabled(); }

void ChallengeScene::onTip() {
  if (!_helps.hasHint()) return;
  _helps.spendHint();
  if (!isRedToMove()) {
    platform::Log::write("not user side");
    return;
  }
  if (!isTipEnabled()) {
    platform::Log::write("tip is disabled");
    return;
  }
  if (_human == nullptr || _computer == nullptr) return;
  setTipEnabled(false);
  _human->stop();
  // The request keeps the think time it was queued with; the computer's
  // own moves go on at its level.
  _computer->setLevel(HINT_LEVEL);
  _computer->getHelp(_board->getFenWithMove(), [this](const std::string& move) { onTipAnswer(move); });
  _computer->setLevel(_computerLevel);
}

void ChallengeScene::onTipAnswer(const std::string& move) {
  platform::Log::write("TIP: %s", move.c_str());
  if (!isRedToMove()) {
    platform::Log::write("not user side");
  } else if (move == "nobestmove") {
    PopupMessage* message = PopupMessage::create(text("Oops, no tip!"), text("OK"));
    if (message != nullptr) addPopupChild(message);
    // No move to play for the person: the turn is theirs again.
    if (_gameLayer != nullptr && !_gameLayer->isGameOver()) _human->start(_board->getFenWithMove());
  } else {
    _human->onRequest("move", move, nullptr);
  }
  setTipEnabled(true);
}

// ---- the end of the game ----

void ChallengeScene::onGameOver(const std::string& result) {
  runAction(platform::CallFunction::create([this, result]() { showResult(result); }));
}

void ChallengeScene::showResult(const std::string& result) {
  const std::string key = GameOverView::captureKey();
  platform::TextureCache::getInstance().removeTextureForKey(key);
  if (_board != nullptr) platform::NodeCapture::captureNodeToTextureCache(_board, CAPTURE_SCALE, key);

  const int gate = getGateNumber();
  GameOverView* popup = nullptr;
  if (result.find("DRAW:") != std::string::npos) {
    popup = FightDrawView::create();
  } else if (result.find("WIN:WHITE") != std::string::npos) {
    UserInfo* info = UserInfo::getInstance();
    if (info->getChallengeProgress() <= gate) info->setChallengeProgress(gate);
    popup = ChallengeWinView::create(gate);
  } else {
    popup = ChallengeLoseView::create(gate);
  }
  if (popup != nullptr) addPopupChild(popup);
}

void ChallengeScene::restart() {
  if (_restarting) return;
  _restarting = true;
  // The players go first, and the engine with the computer, so that the
  // new scene can start its own.
  removeAllChildren();
  _board = nullptr;
  _human = nullptr;
  _computer = nullptr;
  _gameLayer = nullptr;
  _enemyHeader = nullptr;
  _selfHeader = nullptr;
  _tipButton = nullptr;
  _menu.forgetButton();
  uiLayer = nullptr;
  bgLayer = nullptr;
  ChallengeScene* next = createWithComputer(_gate, _computerMaker);
  if (next == nullptr) {
    // Nothing left to play on here: back to where the challenge came from.
    platform::Log::write("ChallengeScene: restart failed");
    platform::Director::getInstance().popScene();
    return;
  }
  platform::Director::getInstance().replaceScene(next);
}

// ---- save and share ----

void ChallengeScene::askSave() {
  if (_board == nullptr) return;
  const std::string content = _board->toJson();
  TextFieldBox* box = TextFieldBox::create(text("Please input the name of chessbook"), text("chessbook"), text(""),
                                           text("OK"), text("Cancel"), [this, content](bool ok, std::string name) {
                                             if (ok) saveAs(name, content);
                                           });
  if (box != nullptr) addPopupChild(box);
}

bool ChallengeScene::saveAs(const std::string& name, const std::string& content) {
  UserData::SaveElement row;
  row.type = UserData::SAVE_CHALLENGE;
  row.name = name;
  row.rotation = 0;
  row.level = _computerLevel;
  row.content = content;
  row.roleWhite = 0;
  row.roleBlack = 0;
  row.time = 0;
  row.step = 0;
  row.tip = 0;
  row.regret = 0;
  // "Saved" only for a row the store holds; otherwise the failure message.
  return ChessbookExport::save(this, row);
}

void ChallengeScene::share() {
  if (_board == nullptr) return;
  const std::string path = XQPgnFile::sharePath();
  XQPgnFile record;
  _board->toXQFile(&record);
  if (!record.saveToFile(path)) {
    platform::Log::write("ChallengeScene: cannot write %s", path.c_str());
    if (PopupMessage* message = PopupMessage::create(text(kShareFailed), text("OK"))) addPopupChild(message);
    return;
  }
  PlatformUtils::shareFile("PGN File", path);
  if (ShareFileIndicator* indicator = ShareFileIndicator::create()) addPopupChild(indicator);
}

// ---- notices ----

Point ChallengeScene::centre() { return TableLayout::centre(this); }

void ChallengeScene::notice(const std::string& key, float wait, const Point& position) {
  platform::Button* label = platform::Button::create("common/button3.png");
  if (label == nullptr) return;
  label->setZoomScale(0);
  label->setTouchEnabled(false);
  label->setTitleText(text(key));
  label->setTitleFontSize(60);
  label->setTitleColor(kNoticeTitle);
  label->setPosition(position);
  addUIChild(label);
  label->runAction(platform::Sequence::create(
      {platform::Delay::create(wait), platform::FadeOut::create(0.5f), platform::RemoveSelf::create()}));
}

void ChallengeScene::noticeForMover(const std::string& key, CustomEvent& event) {
  const platform::Size size = getDesignSize();
  const Point origin = getDesignOrigin();
  if (key == "checked") platform::Log::write("checed: %s", event.text() != nullptr ? event.text()->c_str() : "");
  // Red sits at the bottom: the notice stands on the side of the general in check.
  const float y = contains(event.text(), "WHITE") ? origin.y + 2 * size.height / 3 : origin.y + size.height / 3;
  notice(key, 0.5f, Point(origin.x + size.width / 2, y));
}
