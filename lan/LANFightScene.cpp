/*
 * Runs the table of a LAN game, from building the board to the result, a reset or the leaving.
 * init makes the board, the two players and the views, and takes over the room pointers near its
 * end. After that, input comes along two paths: dispatcher events, heard while the scene is on
 * stage, and the client's handlers, which reach the scene through a main-thread post guarded by a
 * shared flag. The destructor gives up the room, so code that pops the scene does no room work,
 * while a reset clears both pointers first to keep the room alive.
 */
#include "lan/LANFightScene.h"

#include "game/table/Board.h"
#include "game/table/GameEvents.h"
#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "lan/LANFightPreScene.h"
#include "lan/LanEvents.h"
#include "lan/LanLook.h"
#include "lan/NetPlayer.h"
#include "lan/PreGameRules.h"
#include "lan/RoomClient.h"
#include "lan/RoomManager.h"
#include "lan/SaveBoardBox.h"
#include "platform/Button.h"
#include "platform/CallFunction.h"
#include "platform/CustomEvent.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/Sequence.h"
#include "scenes/match/ChessbookExport.h"
#include "scenes/match/FightDrawView.h"
#include "scenes/match/FightLoseView.h"
#include "scenes/match/FightWinView.h"
#include "scenes/match/LANEnemyHeaderView.h"
#include "scenes/match/LANSelfHeaderView.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/MatchNotice.h"
#include "scenes/match/ResultPicture.h"
#include "scenes/match/SettingMenu.h"
#include "scenes/match/TableLayout.h"
#include "scenes/match/TableMenu.h"
#include "services/Firebase.h"
#include "services/UserData.h"
#include "ui/BGLayer.h"
#include "ui/DialogBox.h"
#include "ui/MenuBox.h"
#include "ui/UiEvents.h"

using platform::Director;
using platform::Point;

namespace {

// Must name each event that onEnterScene listens to: onExitScene removes the listeners by these
// names, and one left behind would call into a scene that may be gone.
const char* const kEvents[] = {UiEvents::HOMEPAGE,   UiEvents::RESET,         LanEvents::BACKUP,
                               GameEvents::GAMEOVER, GameEvents::ILLEGAL,     GameEvents::ILLEGAL_CHECKING,
                               GameEvents::CHECKED,  GameEvents::MATED,       MatchEvents::SAVE,
                               MatchEvents::SHARE,   GameEvents::WHITE_START, GameEvents::BLACK_START};

struct MenuItem {
  const char* key;
  const char* event;
};
// The order fixes the indices. openMenu builds its labels in this order, onMenuItem maps the
// clicked index back through it, and openMenu enables regret by its index 0, so another item moved
// to the front would take over that condition.
const MenuItem kMenu[] = {{"regret", GameEvents::REGRET},
                          {"draw", GameEvents::DRAW},
                          {"resign", GameEvents::RESIGN},
                          {"setting", MatchEvents::SETTING}};

platform::EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }

}  // namespace

// Returns false on a null client or when a part cannot be made. _client and _server are then still
// null, so the destructor of the failed scene does not leave or destroy the room.
bool LANFightScene::init(const std::string& position, Piece::Side ownSide, RoomServer* server, RoomClient* client,
                         const std::string& handicap) {
  if (client == nullptr || !UIScene::init()) return false;
  // Handlers set earlier would go on receiving this connection's packets. The clearing has to come
  // before watchPeer, whose handlers it would otherwise wipe out.
  client->clearHandlers();
  _destroyed = std::make_shared<std::atomic<bool>>(false);
  _position = position;
  _ownSide = ownSide;
  BGLayer* background = BGLayer::create();
  if (background == nullptr) return false;
  addChild(background, -1);

  platform::RefPtr<Board> board(Board::createWithFen(position, PieceType::SHADOW));
  if (!board) return false;
  _board = board.get();
  // Has to run before the players and GameLayer are given _board and before the board is rotated,
  // because each piece taken off puts a new Board object into _board.
  if (!removeHandicap(handicap)) return false;

  platform::RefPtr<UIPlayer> local(UIPlayer::create());
  platform::RefPtr<NetPlayer> net(NetPlayer::create(client));
  if (!local || !net) return false;
  _localPlayer = local.get();
  _netPlayer = net.get();
  _localPlayer->board = _board;
  _localPlayer->side = ownSide;
  _whitePlayer = _localPlayer;
  _blackPlayer = _netPlayer;
  // The pair is first filled as if the local player were white. A black player swaps it and sees
  // the board turned half round; _localPlayer and _netPlayer keep their meaning.
  if (ownSide == Piece::BLACK) {
    std::swap(_whitePlayer, _blackPlayer);
    _board->setRotation(180);
    platform::Log::write("LANFightScene rotation %f", static_cast<double>(_board->getRotation()));
  }

  const Piece::Side other = ownSide == Piece::BLACK ? Piece::WHITE : Piece::BLACK;
  _enemyHeader = LANEnemyHeaderView::create(other);
  _selfHeader = LANSelfHeaderView::create(ownSide);
  _gameLayer = GameLayer::create(_whitePlayer, _blackPlayer, _board);
  if (_enemyHeader == nullptr || _selfHeader == nullptr || _gameLayer == nullptr) return false;
  TableLayout::place(this, _enemyHeader, _selfHeader, _gameLayer);
  _menuButton = TableMenu::addMenuButton(this, [this]() { openMenu(); });
  if (_menuButton == nullptr) return false;

  // Taken only now: a scene that is not made leaves the room to its maker.
  _client = client;
  _server = server;
  // The lock must exist before watchPeer copies its pointer into the handlers and before
  // setPeerName writes through it.
  _peer = std::make_shared<PeerLock>();
  watchPeer();
  setOnEnterCallback([this]() { onEnterScene(); });
  setOnExitCallback([this]() { onExitScene(); });
  return true;
}

// The flag goes up first, so a notice posted while the room is being left finds it set and does
// nothing. The client leaves before the host's room is destroyed. After a reset or a failed init
// both pointers are null and the room stays as it is. _destroyed itself is null when init stopped
// before making it.
LANFightScene::~LANFightScene() {
  if (_destroyed) _destroyed->store(true);
  RoomManager* rooms = RoomManager::getInstance();
  if (_client != nullptr) rooms->leaveRoom(_client);
  if (_server != nullptr) rooms->destroyRoom(_server);
  _client = nullptr;
  _server = nullptr;
}

// The pieces given up come off before the first move, so that every
// position the players exchange starts without them on both devices.
bool LANFightScene::removeHandicap(const std::string& handicap) {
  // A refused string does not fail the scene: the game goes on with the position as it was given.
  if (!PreGameRules::isHandicap(handicap)) {
    platform::Log::write("LANFightScene: handicap refused: %s", handicap.c_str());
    return true;
  }
  // Two characters name one square, a column letter and a row digit: "b0h0" takes off the piece at
  // (1, 0) and then the one at (7, 0). After each removal the board is rebuilt from its own FEN,
  // which keeps _position and _board in step. An empty string changes nothing.
  for (size_t at = 0; at + 1 < handicap.size(); at += 2) {
    _board->removePiece(Point(handicap[at] - 'a', handicap[at + 1] - '0'));
    _position = _board->getFen();
    Board* fresh = Board::createWithFen(_position, PieceType::SHADOW);
    if (fresh == nullptr) return false;
    _board = fresh;
  }
  return true;
}

// ---- on and off stage ----

void LANFightScene::onEnterScene() {
  using platform::CustomEvent;
  auto on = [](const char* name, std::function<void(CustomEvent&)> handler) {
    events().addCustomListener(name, std::move(handler));
  };
  on(UiEvents::HOMEPAGE, [this](CustomEvent&) { confirmLeave(); });
  on(UiEvents::RESET, [this](CustomEvent&) { backToPreGame(); });
  on(LanEvents::BACKUP, [this](CustomEvent&) { openSlots(); });
  on(GameEvents::GAMEOVER, [this](CustomEvent& e) {
    // The text is copied out because the result is shown later, from an action, when the event may
    // no longer exist.
    const std::string result = e.text() ? *e.text() : std::string();
    runAction(platform::CallFunction::create([this, result]() { showResult(result); }));
  });
  on(GameEvents::ILLEGAL, [this](CustomEvent&) {
    MatchNotice::show(this, "Illegal move", 1,
                      getDesignOrigin() + Point(getDesignSize().width / 2, getDesignSize().height / 2));
  });
  on(GameEvents::ILLEGAL_CHECKING, [this](CustomEvent&) {
    MatchNotice::show(this, "Will be checked", 1,
                      getDesignOrigin() + Point(getDesignSize().width / 2, getDesignSize().height / 2));
  });
  on(GameEvents::CHECKED, [this](CustomEvent& e) { noticeForMover("checked", e); });
  on(GameEvents::MATED, [this](CustomEvent& e) { noticeForMover("mated", e); });
  on(MatchEvents::SAVE, [this](CustomEvent&) { askSave(); });
  on(MatchEvents::SHARE, [this](CustomEvent&) { ChessbookExport::share(this, _board); });
  on(GameEvents::WHITE_START, [](CustomEvent&) {});
  on(GameEvents::BLACK_START, [](CustomEvent&) {});
  platform::HostDevice::getInstance().setKeepScreenOn(true);
}

// Undoes onEnterScene, which adds the listeners anew on each entry. Without the removal a second
// entry would handle the same event twice.
void LANFightScene::onExitScene() {
  for (const char* name : kEvents) events().removeCustomListeners(name);
  platform::HostDevice::getInstance().setKeepScreenOn(false);
}

// ---- the menu ----

void LANFightScene::openMenu() {
  std::vector<std::string> labels;
  for (const MenuItem& item : kMenu) labels.push_back(LanLook::text(item.key));
  MenuBox* menu = MenuBox::create(labels, [this](int index) { onMenuItem(index); });
  if (menu == nullptr) return;
  // Index 0 is regret, which can be chosen if it is this player's turn at the moment the menu
  // opens.
  menu->setEnabled(0, _board->getSideToMove() == _ownSide);
  addPopupChild(menu);
}

void LANFightScene::onMenuItem(int index) {
  if (index < 0 || index >= static_cast<int>(sizeof(kMenu) / sizeof(kMenu[0]))) return;
  // Held as a std::string so that the comparison with SETTING looks at the characters and not at
  // two addresses.
  const std::string event = kMenu[index].event;
  Firebase::getInstance()->LogEventSelectContent("LANFightScene", event);
  if (event == MatchEvents::SETTING) {
    SettingMenu* menu = SettingMenu::create();
    if (menu != nullptr) addPopupChild(menu);
    return;
  }
  // Regret, draw and resign end here: this scene sends them out and has no listener of its own for
  // them.
  events().dispatchCustomEvent(event);
}

// ---- leaving ----

void LANFightScene::confirmLeave() {
  DialogBox* dialog = DialogBox::create(LanLook::text("You will leave the room, continue?"), LanLook::text("OK"),
                                        LanLook::text("Cancel"), [](bool ok) {
                                          // Popping is enough to leave, since the scene's
                                          // destructor gives up the room.
                                          if (ok) Director::getInstance().popToRootScene();
                                        });
  if (dialog != nullptr) addPopupChild(dialog);
}

// Passes the room to a new pre-game scene without leaving it. _leaving or a null client turns a
// second reset away. The new scene is made first, so that if this fails the method returns with
// the room pointers still here and the network player still running.
void LANFightScene::backToPreGame() {
  if (_leaving || _client == nullptr) return;
  LANFightPreScene* next = LANFightPreScene::create(_server, _client);
  if (next == nullptr) return;
  next->setPeerName(_peer->get());
  _leaving = true;
  // The network player must not take packets of the handshake for moves.
  _netPlayer->stop();
  // Cleared before the replacement lets go of this scene; otherwise the destructor would leave the
  // room that the next scene is using.
  _server = nullptr;
  _client = nullptr;
  Director::getInstance().replaceScene(next);
}

// Both need the name: the lock uses it to judge who left, the network player gets it for its own
// packets. init must have succeeded, as it makes them both.
void LANFightScene::setPeerName(const std::string& name) {
  _peer->set(name);
  _netPlayer->setPeerName(name);
}

// The opponent's "disconnect" (a third device's is ignored), and the end of
// this device's own connection: the room went away, the link went silent or
// a move could not be sent. Both are the opponent leaving.
void LANFightScene::watchPeer() {
  // The handlers work on copies of the shared pointers and not on the members, because they can
  // run on the receive thread while the scene is being destroyed.
  const auto flag = _destroyed;
  const std::shared_ptr<PeerLock> peer = _peer;
  const auto post = [this, flag]() {
    if (flag->load()) return;
    Director::getInstance().getScheduler().postToMainThread([this, flag]() {
      // The flag is tested again because the scene may go between the post and this call. Nothing
      // of the scene is touched before this test.
      if (!flag->load()) onOpponentLeft();
    });
  };
  _client->setHandler("disconnect", [peer, post](RoomClient&, const RoomPacket& packet) {
    const std::string who = packet["CONTENT"];
    if (!peer->isPeerLeaving(who)) {
      platform::Log::write("LANFightScene: %s, who is not the opponent, left", who.c_str());
      return;
    }
    post();
  });
  _client->setHandler("error", [post](RoomClient&, const RoomPacket&) {
    platform::Log::write("LANFightScene: the connection to the room ended");
    post();
  });
}

// One departure can be reported twice, by "disconnect" and then by "error"; _opponentLeft lets the
// first through. Once a reset has begun, _leaving drops the report, since the next scene has the
// room.
void LANFightScene::onOpponentLeft() {
  if (_opponentLeft || _leaving) return;
  _opponentLeft = true;
  // Nothing more can come from the other device.
  _netPlayer->stop();
  DialogBox* dialog = DialogBox::create(LanLook::text("Opponent have leaved the game, do you want to save the game?"),
                                        LanLook::text("Save"), LanLook::text("Cancel"), [](bool save) {
                                          if (save) {
                                            // The event leads back to openSlots through the
                                            // listener set in onEnterScene, so this callback needs
                                            // no pointer to the scene.
                                            events().dispatchCustomEvent(LanEvents::BACKUP);
                                          } else {
                                            Director::getInstance().popToRootScene();
                                          }
                                        });
  if (dialog != nullptr) addPopupChild(dialog);
}

// Saves the board to the clicked slot, shows whether that worked and returns to the root scene a
// second later in both cases.
void LANFightScene::openSlots() {
  SaveBoardBox* box = SaveBoardBox::create();
  if (box == nullptr) return;
  box->addClickEventListener([this, box](int slot, const UserData::SaveElement&) {
    // Keeps the box alive to the end of this callback, as it is still used after save has run. The
    // listener captures a plain pointer, because a counted one would make the box hold itself.
    platform::RefPtr<SaveBoardBox> held(box);
    const bool saved = box->save(slot, _board);
    platform::Button* notice = LanLook::makeButton(
        "common/button3.png", LanLook::text(saved ? "Saved successfully" : "Save failed"), 60, LanLook::LIGHT);
    if (notice != nullptr) {
      notice->setZoomScale(0);
      notice->setPressedActionEnabled(false);
      notice->setAnchorPoint(Point(0.5f, 0.5f));
      const platform::Size visible = getVisibleSize();
      notice->setPosition(getVisibleOrigin() + Point(visible.width / 2, visible.height / 2));
      notice->setScale(getUIScale());
      addChild(notice, 1);
    }
    box->runAction(platform::Sequence::create({platform::Delay::create(1), platform::CallFunction::create([]() {
                                                 Director::getInstance().popToRootScene();
                                               })}));
  });
  addPopupChild(box);
}

// ---- the game ----

void LANFightScene::showResult(const std::string& result) {
  ResultPicture::capture(_board);
  GameOverView* popup = nullptr;
  // For a black player "WIN:BLACK" is a win and "WIN:WHITE" a loss. "DRAW:" is tested first below,
  // and a text with none of these, an empty one included, opens the lose view.
  const bool ownWin = (result.find("WIN:WHITE") != std::string::npos && _ownSide == Piece::WHITE) ||
                      (result.find("WIN:BLACK") != std::string::npos && _ownSide == Piece::BLACK);
  if (result.find("DRAW:") != std::string::npos) {
    popup = FightDrawView::create();
  } else if (ownWin) {
    popup = FightWinView::create();
  } else {
    popup = FightLoseView::create();
  }
  if (popup != nullptr) addPopupChild(popup);
}

// A check's notice stands on the half of the player in check.
void LANFightScene::noticeForMover(const std::string& key, platform::CustomEvent& event) {
  // The text names the side that gave the check, and an event without text counts as the
  // opponent's. With a design height of 1800, a check by this player puts the notice at 1200 and
  // one by the opponent at 600.
  const std::string mover = event.text() ? *event.text() : std::string();
  const bool byUs = mover.find(GameLayer::sideWord(_ownSide)) != std::string::npos;
  const platform::Size design = getDesignSize();
  const float y = byUs ? design.height * 2 / 3 : design.height / 3;
  MatchNotice::show(this, key, 0.5f, getDesignOrigin() + Point(design.width / 2, y));
}

void LANFightScene::askSave() {
  UserData::SaveElement row;
  row.type = UserData::SAVE_LAN;
  // Keeps the player's viewpoint with the saved game: 1 for black, whose board init turned by 180
  // degrees, 0 for white.
  row.rotation = _ownSide == Piece::BLACK ? 1 : 0;
  row.level = 3;
  row.tip = 0;
  row.regret = 0;
  ChessbookExport::askAndSave(this, _board, row);
}
