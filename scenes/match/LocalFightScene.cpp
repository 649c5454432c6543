/*
 * Runs a two-player table from a kept or fresh position to the result popup. init() builds the
 * table; listeners are added on entering the stage and removed on leaving it, so the scene reacts
 * to events only while it is shown. Menu choices other than the settings are sent out as events: a
 * new game is answered here, while take-back, draw and resignation have no listener in this scene.
 * The game reports back by events too, which become notices or, at the end, a result popup. The
 * pointers to board, players and views own nothing and are cleared together on a restart.
 */
#include "scenes/match/LocalFightScene.h"

#include <new>
#include <vector>

#include "game/table/Board.h"
#include "game/table/GameEvents.h"
#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "platform/Button.h"
#include "platform/CallFunction.h"
#include "platform/Color.h"
#include "platform/CustomEvent.h"
#include "platform/Director.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "scenes/match/ChessbookExport.h"
#include "scenes/match/KeptGame.h"
#include "scenes/match/LANSelfHeaderView.h"
#include "scenes/match/LocalFightDrawView.h"
#include "scenes/match/LocalFightLoseView.h"
#include "scenes/match/LocalFightWinView.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/MatchNotice.h"
#include "scenes/match/ResultPicture.h"
#include "scenes/match/SettingMenu.h"
#include "scenes/match/TableLayout.h"
#include "scenes/match/TableMenu.h"
#include "services/Firebase.h"
#include "services/Localization.h"
#include "services/SettingData.h"
#include "services/UserData.h"
#include "ui/BGLayer.h"
#include "ui/MenuBox.h"
#include "ui/UiEvents.h"

using platform::Director;
using platform::Point;

namespace {

// Exactly the names onEnterScene() listens to. A listener missing here would stay registered after
// the scene leaves, with a pointer to a scene that may be gone.
const char* const kEvents[] = {
    UiEvents::HOMEPAGE,  UiEvents::RESET,     GameEvents::GAMEOVER, GameEvents::ILLEGAL_CHECKING,
    GameEvents::ILLEGAL, GameEvents::CHECKED, GameEvents::MATED,    MatchEvents::SAVE,
    MatchEvents::SHARE};

struct MenuItem {
  const char* key;
  const char* event;
};
// The order is that of the labels in the box, and onMenuItem() uses the tapped index directly: 0
// is "regret", 4 is "setting".
const MenuItem kMenu[] = {{"regret", GameEvents::REGRET},
                          {"draw", GameEvents::DRAW},
                          {"resign", GameEvents::RESIGN},
                          {"again", UiEvents::RESET},
                          {"setting", MatchEvents::SETTING}};

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

platform::EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }

const char* sideWord(bool black) { return black ? "BLACK" : "WHITE"; }

}  // namespace

LocalFightScene* LocalFightScene::create() { return platform::createAndInit<LocalFightScene>(); }

LocalFightScene::~LocalFightScene() { platform::Log::write("~LocalFightScene"); }

bool LocalFightScene::init() {
  if (!UIScene::init()) return false;
  BGLayer* background = BGLayer::create();
  if (background == nullptr) return false;
  addChild(background, -1);

  const KeptGame kept = KeptGame::read(UserData::SAVE_LOCAL_RUNNING, "LocalFightScene", KeptGame::Seats::TwoPeople);
  if (!buildTable(kept.found ? kept.row.content : Board::START_FEN)) return false;
  // Only once the table stands: if building fails, init() returns before this and the kept game is
  // not given up.
  kept.forget();

  setOnEnterCallback([this]() { onEnterScene(); });
  setOnExitCallback([this]() { onExitScene(); });
  return true;
}

UIPlayer* LocalFightScene::makePlayer(int side) {
  UIPlayer* player = UIPlayer::create();
  if (player == nullptr) return nullptr;
  player->board = _board;
  player->side = side;
  // Black's questions face black.
  if (side == Piece::BLACK) player->setRotation(180);
  return player;
}

bool LocalFightScene::buildTable(const std::string& fen) {
  const platform::Size size = getDesignSize();
  const Point origin = getDesignOrigin();
  // The local RefPtrs hold the board and the players through the early returns below and let go
  // when the method ends; the fields are plain pointers.
  platform::RefPtr<Board> board(Board::createWithFen(fen, PieceType::NORMAL));
  if (!board) return false;
  _board = board.get();
  _board->setRotation(90);

  platform::RefPtr<UIPlayer> white(makePlayer(Piece::WHITE));
  platform::RefPtr<UIPlayer> black(makePlayer(Piece::BLACK));
  if (!white || !black) return false;
  _whitePlayer = white.get();
  _blackPlayer = black.get();

  _blackHeader = LANSelfHeaderView::create(Piece::BLACK);
  _whiteHeader = LANSelfHeaderView::create(Piece::WHITE);
  _gameLayer = GameLayer::create(_whitePlayer, _blackPlayer, _board);
  if (_blackHeader == nullptr || _whiteHeader == nullptr || _gameLayer == nullptr) return false;
  // Both headers before the game layer, so they hear its first turn event;
  // black's faces black across the board.
  _blackHeader->setRotation(180);
  // Turned by 180 about its bottom right corner, the header reaches right and down from its
  // position, so that corner goes to the left edge, 20 below the top.
  _blackHeader->setAnchorPoint(Point(1, 0));
  _blackHeader->setPosition(origin.x, origin.y + size.height - 20);
  addUIChild(_blackHeader);
  TableLayout::placeSelfHeader(this, _whiteHeader);
  TableLayout::placeGameLayer(this, _gameLayer);

  _whiteMenuButton = makeMenuButton(false);
  _blackMenuButton = makeMenuButton(true);
  return _whiteMenuButton != nullptr && _blackMenuButton != nullptr;
}

platform::Button* LocalFightScene::makeMenuButton(bool black) {
  platform::Button* button = TableMenu::addMenuButton(this, [this, black]() { openMenu(black); });
  if (button == nullptr || !black) return button;
  // Black's faces black, at the far corner.
  const platform::Size bg = getBGSize();
  button->setRotation(180);
  button->setPosition(bg.width, bg.height - 20);
  return button;
}

// ---- on and off stage ----

void LocalFightScene::onEnterScene() {
  using platform::CustomEvent;
  auto on = [](const char* name, std::function<void(CustomEvent&)> handler) {
    events().addCustomListener(name, std::move(handler));
  };
  on(UiEvents::HOMEPAGE, [this](CustomEvent&) { keepAndLeave(); });
  on(UiEvents::RESET, [this](CustomEvent&) { restart(); });
  // A missing text becomes an empty result. The string is copied because showResult() runs later,
  // when the event is over.
  on(GameEvents::GAMEOVER, [this](CustomEvent& e) { onGameOver(e.text() ? *e.text() : std::string()); });
  on(GameEvents::ILLEGAL_CHECKING, [this](CustomEvent& e) { noticeForMover("Will be checked", 1, e); });
  on(GameEvents::ILLEGAL, [this](CustomEvent& e) { noticeForMover("Illegal move", 1, e); });
  on(GameEvents::CHECKED, [this](CustomEvent& e) { noticeForChecked("checked", e); });
  on(GameEvents::MATED, [this](CustomEvent& e) { noticeForChecked("mated", e); });
  on(MatchEvents::SAVE, [this](CustomEvent&) { askSave(); });
  on(MatchEvents::SHARE, [this](CustomEvent&) { ChessbookExport::share(this, _board); });
  platform::HostDevice::getInstance().setKeepScreenOn(true);
}

void LocalFightScene::onExitScene() {
  for (const char* name : kEvents) events().removeCustomListeners(name);
  platform::HostDevice::getInstance().setKeepScreenOn(false);
}

// ---- menus ----

void LocalFightScene::openMenu(bool black) {
  std::vector<std::string> labels;
  for (const MenuItem& item : kMenu) labels.push_back(text(item.key));
  // The choice acts on a later frame, after the box has gone.
  MenuBox* menu = MenuBox::create(labels, [this, black](int index) {
    // The reference keeps the scene alive until the posted call; isRunning() then drops a choice
    // whose scene has left the stage meanwhile.
    platform::RefPtr<LocalFightScene> self(this);
    Director::getInstance().getScheduler().postToMainThread([self, black, index]() {
      if (self->isRunning()) self->onMenuItem(black, index);
    });
  });
  if (menu == nullptr) return;
  addPopupChild(menu);
  if (black) menu->setRotation(180);
}

void LocalFightScene::onMenuItem(bool black, int index) {
  if (index < 0 || index >= static_cast<int>(sizeof(kMenu) / sizeof(kMenu[0]))) return;
  const std::string event = kMenu[index].event;
  Firebase::getInstance()->LogEventSelectContent("LocalFightScene", event);
  if (event == MatchEvents::SETTING) {
    SettingMenu* menu = SettingMenu::create();
    if (menu == nullptr) return;
    if (black) menu->setRotation(180);
    addPopupChild(menu);
    return;
  }
  // Tells the listeners whose menu was used; restart() needs no side and ignores it.
  const std::string side = sideWord(black);
  events().dispatchCustomEvent(event, &side);
}

// ---- leaving and restarting ----

void LocalFightScene::keepAndLeave() {
  // A finished game is not kept, nor is a table that restart() has already torn down.
  if (!_gameOver && _board != nullptr) {
    UserData::SaveElement row;
    row.type = UserData::SAVE_LOCAL_RUNNING;
    row.content = _board->getFenWithMove();
    row.tip = 0;
    row.regret = 0;
    KeptGame::keep(row, "LocalFightScene");
  }
  Director::getInstance().popToRootScene();
}

void LocalFightScene::restart() {
  // The flag is never cleared again: this scene is on its way out, so a second reset event must
  // not build another table.
  if (_restarting) return;
  _restarting = true;
  stopAllActions();
  removeAllChildren();
  // The children just removed may be gone, so no field may go on pointing at them; keepAndLeave()
  // tests _board for this.
  _board = nullptr;
  _whitePlayer = _blackPlayer = nullptr;
  _gameLayer = nullptr;
  _whiteHeader = _blackHeader = nullptr;
  _whiteMenuButton = _blackMenuButton = nullptr;
  LocalFightScene* next = LocalFightScene::create();
  if (next == nullptr) {
    platform::Log::write("LocalFightScene: the new table cannot be built");
    // The old table is already torn down, so there is nothing to go back to but the root scene.
    Director::getInstance().popToRootScene();
    return;
  }
  Director::getInstance().replaceScene(next);
}

// ---- notices ----

void LocalFightScene::notice(const std::string& key, float wait, const Point& position, float rotation) {
  MatchNotice::show(this, key, wait, position, rotation);
}

// An illegal move's notice faces the player who tried it.
void LocalFightScene::noticeForMover(const std::string& key, float wait, platform::CustomEvent& event) {
  const platform::Size size = getDesignSize();
  const Point origin = getDesignOrigin();
  // Only the exact text "BLACK" turns the notice by 180; another or a missing text leaves it
  // facing white.
  const bool byBlack = event.text() != nullptr && *event.text() == "BLACK";
  notice(key, wait, Point(origin.x + size.width / 2, origin.y + size.height / 2), byBlack ? 180 : 0);
}

// A check or mate notice stands in the half of the player in check, facing him.
void LocalFightScene::noticeForChecked(const std::string& key, platform::CustomEvent& event) {
  const platform::Size size = getDesignSize();
  const Point origin = getDesignOrigin();
  // The text names the side giving check, so "WHITE" means that black is in check.
  const bool blackChecked = event.text() != nullptr && event.text()->find("WHITE") != std::string::npos;
  // With a height of 900 and an origin of 0, black's notice stands at 600 and white's at 300.
  const float y = blackChecked ? origin.y + 2 * size.height / 3 : origin.y + size.height / 3;
  notice(key, 0.5f, Point(origin.x + size.width / 2, y), blackChecked ? 180 : 0);
}

// ---- the end of the game ----

void LocalFightScene::onGameOver(const std::string& result) {
  // Set at once, not with the popup, so leaving before the popup shows does not keep a finished
  // game.
  _gameOver = true;
  // As an action of the scene, the popup is dropped by stopAllActions() if restart() comes first.
  runAction(platform::CallFunction::create([this, result]() { showResult(result); }));
}

void LocalFightScene::showResult(const std::string& result) {
  // Comes before the popup is made, whose init() already asks for captureKey().
  ResultPicture::capture(_board);
  GameOverView* popup = nullptr;
  // Tested in this order; a text with neither mark, an empty one too, is shown as black's win.
  if (result.find("DRAW:") != std::string::npos) {
    popup = LocalFightDrawView::create();
  } else if (result.find("WIN:WHITE") != std::string::npos) {
    popup = LocalFightWinView::create();
  } else {
    popup = LocalFightLoseView::create();
  }
  if (popup != nullptr) addPopupChild(popup);
}

void LocalFightScene::askSave() {
  // The position is not filled in here, as it is in keepAndLeave(); the board goes along instead.
  UserData::SaveElement row;
  row.type = UserData::SAVE_LOCAL_FIGHT;
  row.rotation = 0;
  row.level = 3;
  row.tip = 0;
  row.regret = 0;
  ChessbookExport::askAndSave(this, _board, row);
}
