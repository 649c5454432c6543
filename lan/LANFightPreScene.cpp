/*
 * Settles who plays which colour in a fresh LAN game, and with what handicap. The packets run in
 * steps: "init-1" greets, "init-2" and "init-3" compare the clocks, "init-4" brings the joiner's
 * pick to the host, "init-5" the host's decision back, and "init-6" exchanges handicaps and
 * starts. The host alone decides, so both devices end with opposite colours. Handlers work on
 * copies and on the shared _wire and _peer, and post changes of the scene to the main thread. An
 * "init-10" from the peer leads to the scene for a resumed game instead.
 */
#include "lan/LANFightPreScene.h"

#include "game/table/Board.h"
#include "lan/LANFightPreLoadScene.h"
#include "lan/LANFightScene.h"
#include "lan/LanLook.h"
#include "lan/RoomClient.h"
#include "lan/RoomServer.h"
#include "platform/Button.h"
#include "platform/CallFunction.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "scenes/match/LANEnemyHeaderView.h"
#include "ui/DialogView.h"
#include "ui/HandicapBox.h"
#include "ui/PopupMessage.h"

using platform::Director;
using platform::Point;

namespace {

// These words go on the wire in "init-4" and "init-5"; what the player sees comes from colourName
// and kingPicture, which show the WHITE side as red.
const char* colourWord(Piece::Side side) { return side == Piece::BLACK ? "black" : "white"; }
std::string colourName(Piece::Side side) { return LanLook::text(side == Piece::BLACK ? "black side" : "red side"); }
std::string kingPicture(Piece::Side side) {
  return side == Piece::BLACK ? "common/D5king_black@3x.png" : "common/D5king_red@3x.png";
}

}  // namespace

bool LANFightPreScene::init(RoomServer* server, RoomClient* client) {
  if (client == nullptr || !LANScene::init()) return false;
  _server = server;
  _client = client;
  _wire = std::make_shared<Wire>();
  _client->clearHandlers();
  if (!buildPreGame()) {
    _server = nullptr;  // the caller still owns them when the scene is not made
    _client = nullptr;
    return false;
  }
  installHandlers();
  _client->emit("init-1", "");
  return true;
}

LANFightPreScene::~LANFightPreScene() {
  markDestroyed();
  giveBack(_server, _client);
}

void LANFightPreScene::installHandlers() {
  const Flag flag = _destroyed;
  const bool host = isHost();
  std::shared_ptr<Wire> wire = _wire;
  const std::shared_ptr<PeerLock> peer = _peer;
  _client->setHandler("init-1", [this, flag, peer](RoomClient& client, const RoomPacket& packet) {
    if (flag->load() || !peer->accept(packet["FROM"])) return;
    client.emit("init-1", "");
    // One answer from each side is enough: it reaches a peer that was not yet listening for our
    // first greeting, and taking the handler away keeps the two from greeting each other forever.
    client.removeHandler("init-1");
    postWith(flag, [this]() { onGreeted(); });
  });
  _client->setHandler("init-2", [host, wire, peer](RoomClient& client, const RoomPacket& packet) {
    // Both sides send "init-2" from onGreeted, but only the host answers, so the probe starts from
    // the host's clock.
    if (!host || !peer->accept(packet["FROM"])) return;
    const int64_t t0 = PreGameRules::nowMs();
    wire->probeTime = t0;
    client.emit("init-3", std::to_string(t0));
  });
  _client->setHandler("init-3", [this, flag, host, wire, peer](RoomClient& client, const RoomPacket& packet) {
    if (flag->load() || !peer->accept(packet["FROM"])) return;
    int64_t stamp = 0;
    if (!PreGameRules::parseClock(packet["CONTENT"], stamp)) {
      platform::Log::write("init-3: clock refused");
      return;
    }
    // The joiner answers with its own clock here in the handler, because time spent waiting for
    // the main thread would count as travel time in the host's measurement.
    if (!host) {
      client.emit("init-3", std::to_string(PreGameRules::nowMs()));
      postWith(flag, [this]() { showColourButtons(); });
      return;
    }
    const int64_t offset = PreGameRules::clockOffset(wire->probeTime, stamp, PreGameRules::nowMs());
    // The offset is stored in the same step that shows the buttons, ahead of the onPeerPick that
    // needs it.
    postWith(flag, [this, offset]() {
      _clockOffset = offset;
      showColourButtons();
    });
  });
  if (host) {
    _client->setHandler("init-4", [this, flag, peer](RoomClient&, const RoomPacket& packet) {
      if (!peer->accept(packet["FROM"])) return;
      int64_t time = 0;
      bool black = false;
      if (!PreGameRules::parsePick(packet["CONTENT"], time, black)) {
        platform::Log::write("init-4: pick refused");
        return;
      }
      postWith(flag, [this, time, black]() { onPeerPick(time, black); });
    });
  } else {
    _client->setHandler("init-5", [this, flag, peer](RoomClient&, const RoomPacket& packet) {
      if (!peer->accept(packet["FROM"])) return;
      bool black = false, won = false;
      if (!PreGameRules::parseDecision(packet["CONTENT"], black, won)) {
        platform::Log::write("init-5: decision refused");
        return;
      }
      postWith(flag, [this, black, won]() { onDecision(black, won); });
    });
  }
  watchPeer(_client, [this]() { showPeerLeft(); });
  _client->setHandler("init-10", [this, flag, peer](RoomClient&, const RoomPacket& packet) {
    if (!peer->accept(packet["FROM"])) return;
    platform::Log::write("ok, make it correct to LANFightPreLoadScene");
    // Nothing is answered here: the resume scene sends its own "init-10" when it is made, and the
    // host answers that with the board.
    postWith(flag, [this]() { switchToResume(); });
  });
}

void LANFightPreScene::onGreeted() {
  _waitingLabel->setTitleText("");
  LANEnemyHeaderView* enemy = LANEnemyHeaderView::create(Piece::BLACK);
  if (enemy != nullptr) {
    enemy->setAnchorPoint(Point(0, 1));
    enemy->setPosition(getDesignOrigin().x, getDesignOrigin().y + getDesignSize().height - 20);
    addUIChild(enemy);
  }
  _client->emit("init-2", "");
}

void LANFightPreScene::showColourButtons() {
  if (_picked || getUILayer()->getChildByName("clickWhite") != nullptr) return;
  _waitingLabel->setTitleText(LanLook::text("Please select Piece"));
  const platform::Size design = getDesignSize();
  const Point origin = getDesignOrigin();
  const struct {
    const char* name;
    Piece::Side side;
    float dx;
  } buttons[] = {{"clickWhite", Piece::WHITE, -193}, {"clickBlack", Piece::BLACK, 193}};
  for (const auto& b : buttons) {
    platform::Button* button = platform::Button::create(kingPicture(b.side));
    if (button == nullptr) continue;
    // The kings stand 193 either side of the centre: in a design 640 wide with its origin at 0, at
    // x = 127 and x = 513.
    button->setPosition(origin.x + design.width / 2 + b.dx, origin.y + design.height / 2);
    const Piece::Side side = b.side;
    button->addClickEventListener([this, side](platform::Widget*) { pick(side); });
    addUIChild(button, 0, b.name);
  }
}

void LANFightPreScene::removeColourButtons() {
  removeUIChildByName("clickWhite", true);
  removeUIChildByName("clickBlack", true);
}

void LANFightPreScene::pick(Piece::Side colour) {
  // On the host _decisionAsked is also set by the joiner's pick, so a tap that comes after it no
  // longer counts.
  if (_picked || _decisionAsked || _client == nullptr) return;
  _picked = true;
  _ownColour = colour;
  removeColourButtons();
  if (!isHost()) {
    // The time is read from the joiner's own clock, as in "105000:black"; the host converts it.
    _client->emit("init-4", std::to_string(PreGameRules::nowMs()) + ":" + colourWord(colour));
    return;
  }
  _ownPickTime = PreGameRules::nowMs();
  _client->removeHandler("init-4");
  askDecision();
}

void LANFightPreScene::onPeerPick(int64_t time, bool black) {
  // The handler is taken away by the host's own pick; one posted before
  // that must not count either.
  if (_picked || _decisionAsked) return;
  _peerPick = black;
  // The offset is how far the joiner's clock is ahead. With an offset of 5000, a pick stamped
  // 105000 was made at 100000 on the host's clock, which is the clock _ownPickTime uses.
  _peerPickTime = time - _clockOffset;
  askDecision();
}

void LANFightPreScene::askDecision() {
  if (_decisionAsked) return;
  // Set before the action is queued, so that a second pick cannot ask for another decision while
  // decide is still to run.
  _decisionAsked = true;
  runAction(platform::CallFunction::create([this]() { decide(); }));
}

// Runs on the host only. Say the joiner picked black and keeps it: the host becomes WHITE, its
// dialog names black as grabbed, and "black:win" goes out. If the host picked WHITE and keeps it,
// the joiner is BLACK and gets "black:lose". The word is the joiner's colour either way, so
// onDecision can take it as it stands.
void LANFightPreScene::decide() {
  const bool joinerKeeps = PreGameRules::joinerKeepsPick(_peerPickTime, _ownPickTime);
  if (joinerKeeps) {
    _ownColour = _peerPick ? Piece::WHITE : Piece::BLACK;
    platform::Log::write("we lose");
  } else {
    platform::Log::write("we win");
  }
  const Piece::Side joiner = _ownColour == Piece::BLACK ? Piece::WHITE : Piece::BLACK;
  showColourDialog(!joinerKeeps, joinerKeeps ? joiner : _ownColour);
  _client->emit("init-5", std::string(colourWord(joiner)) + (joinerKeeps ? ":win" : ":lose"));
  removeColourButtons();
}

void LANFightPreScene::onDecision(bool black, bool won) {
  // After Start the colour is fixed, as the handicap and the check of the peer's squares were made
  // for it.
  if (_started) return;
  _ownColour = black ? Piece::BLACK : Piece::WHITE;
  showColourDialog(won, won ? _ownColour : (black ? Piece::WHITE : Piece::BLACK));
  removeColourButtons();
}

void LANFightPreScene::showColourDialog(bool keptOwnPick, Piece::Side grabbed) {
  const std::string message =
      LanLook::text(keptOwnPick ? "You have grabed " : "Opponent have grabed ") + colourName(grabbed);
  DialogView* dialog = DialogView::create(kingPicture(_ownColour), message, LanLook::text("Start"),
                                          LanLook::text("handicap"), [this](bool start) { onColourAnswer(start); });
  if (dialog != nullptr) addPopupChild(dialog);
}

void LANFightPreScene::onColourAnswer(bool start) {
  if (start) {
    startPlayer();
    return;
  }
  HandicapBox* box = HandicapBox::create(_ownColour, [this](std::vector<bool> marked) { onHandicap(marked); });
  if (box != nullptr) addPopupChild(box);
}

void LANFightPreScene::onHandicap(const std::vector<bool>& marked) {
  _ownHandicap = PreGameRules::handicapSquares(_ownColour, marked);
  startPlayer();
}

void LANFightPreScene::startPlayer() {
  if (_started || _client == nullptr) return;
  _started = true;
  _waitingLabel->setTitleText(LanLook::text("Waiting for opponent to start game..."));
  const Flag flag = _destroyed;
  const std::string own = _ownHandicap;
  const Piece::Side peerSide = _ownColour == Piece::BLACK ? Piece::WHITE : Piece::BLACK;
  const std::shared_ptr<PeerLock> peer = _peer;
  _client->setHandler("init-6", [this, flag, own, peerSide, peer](RoomClient& client, const RoomPacket& packet) {
    if (flag->load() || !peer->accept(packet["FROM"])) return;
    // Our squares go out again because the first "init-6" finds no handler at a peer that has not
    // pressed Start; its own packet, sent when it does, draws this answer.
    client.emit("init-6", own);
    client.removeHandler("init-6");
    const std::string squares = packet["CONTENT"];
    if (!PreGameRules::isHandicapOf(peerSide, squares)) {
      // Playing on without it would start the two boards from different
      // positions: this device leaves, and the peer is told it left.
      platform::Log::write("init-6: handicap refused: %s", squares.c_str());
      postWith(flag, [this]() { refuseHandicap(); });
      return;
    }
    postWith(flag, [this, squares]() { startGame(squares); });
  });
  _client->emit("init-6", own);
}

void LANFightPreScene::startGame(const std::string& peerHandicap) {
  if (_handedOver || _peerLost) return;
  LANFightScene* game =
      LANFightScene::create(Board::START_FEN, _ownColour, _server, _client, _ownHandicap + peerHandicap);
  if (game == nullptr) return;
  game->setPeerName(getPeerName());
  _handedOver = true;
  _server = nullptr;
  _client = nullptr;
  handOver(game);
}

void LANFightPreScene::switchToResume() {
  if (_handedOver || _client == nullptr) return;
  UserData::SaveElement empty;
  // The row is a blank to be filled: type 0 marks no stored board, and the position and role
  // arrive from the host.
  empty.type = 0;
  LANFightPreLoadScene* resume = LANFightPreLoadScene::create(_server, _client, empty);
  if (resume == nullptr) return;
  resume->setPeerName(getPeerName());
  _handedOver = true;
  _server = nullptr;
  _client = nullptr;
  handOver(resume);
}

void LANFightPreScene::refuseHandicap() {
  if (_handedOver || _peerLost) return;
  // Marked first, so a startGame that runs later does nothing with the room given back.
  _peerLost = true;
  giveBack(_server, _client);
  PopupMessage* message = PopupMessage::create(LanLook::text("The opponent's handicap cannot be used"),
                                               LanLook::text("OK"), []() { Director::getInstance().popToRootScene(); });
  if (message != nullptr) addPopupChild(message);
}
