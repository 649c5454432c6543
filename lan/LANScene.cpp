/*
 * Gives the LAN scenes their common ground: the waiting table, the watch on the other device and
 * the return of the room. init makes the shared flag and the peer lock, so it has to run before
 * watchPeer. Network handlers hold copies of these two and reach the scene through postWith, which
 * drops the call once markDestroyed has raised the flag.
 */
#include "lan/LANScene.h"

#include "lan/LanLook.h"
#include "lan/RoomClient.h"
#include "lan/RoomManager.h"
#include "platform/Button.h"
#include "platform/Director.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "scenes/match/SelfHeaderView.h"
#include "ui/BGLayer.h"
#include "ui/MenuBox.h"
#include "ui/PopupMessage.h"
#include "ui/UiEvents.h"

bool LANScene::init() {
  _destroyed = std::make_shared<std::atomic<bool>>(false);
  _peer = std::make_shared<PeerLock>();
  _loadedBoard.type = 0;
  return UIScene::init();
}

LANScene::~LANScene() {
  markDestroyed();
  platform::Log::write("~LANScene");
}

// A derived class whose callbacks use its own members calls this at the start of its destructor,
// as LANJoinScene does: by the time ~LANScene runs, those members are already gone. Calling it
// twice does no harm.
void LANScene::markDestroyed() {
  if (_destroyed) _destroyed->store(true);
}

// The first test saves a useless post; the second, on the main thread, is the one that protects
// fn, since the scene may go while the call waits in the queue. A null flag also drops the call.
void LANScene::postWith(const Flag& flag, std::function<void()> fn) {
  if (!flag || flag->load()) return;
  platform::Director::getInstance().getScheduler().postToMainThread([flag, fn = std::move(fn)]() {
    if (!flag->load()) fn();
  });
}

// Takes the pointers by reference and sets them to null, so a repeated call does nothing. The
// client leaves before the server's room is destroyed.
void LANScene::giveBack(RoomServer*& server, RoomClient*& client) {
  RoomManager* rooms = RoomManager::getInstance();
  if (client != nullptr) rooms->leaveRoom(client);
  if (server != nullptr) rooms->destroyRoom(server);
  client = nullptr;
  server = nullptr;
}

bool LANScene::buildPreGame() {
  using platform::Point;
  const platform::Size design = getDesignSize();
  const Point origin = getDesignOrigin();
  BGLayer* background = BGLayer::create();
  platform::ImageView* board = platform::ImageView::create("common/chessboard.png");
  SelfHeaderView* header = SelfHeaderView::create(Piece::WHITE);
  if (background == nullptr || board == nullptr || header == nullptr) return false;
  addChild(background, -1);
  board->setPosition(origin.x + design.width / 2, origin.y + design.height / 2);
  // Scales the picture to the full design width: at a width of 1080, an image 720 wide gets 1.5.
  board->setScale(design.width / board->getContentSize().width);
  addUIChild(board);
  header->setAnchorPoint(Point(1, 0));
  header->setPosition(origin.x + design.width, origin.y + 20);
  addUIChild(header);

  platform::Button* menu = LanLook::addCornerButton(this, "Menu");
  if (menu == nullptr) return false;
  menu->addClickEventListener([this](platform::Widget*) {
    std::vector<std::string> items;
    for (const char* key : {"regret", "draw", "resign", "setting"}) items.push_back(LanLook::text(key));
    MenuBox* box = MenuBox::create(items, [](int) {});
    if (box == nullptr) return;
    // No game is running yet, so the four entries are shown but disabled, and the box has an empty
    // callback. The bound must match the number of keys above.
    for (int i = 0; i < 4; ++i) box->setEnabled(i, false);
    addPopupChild(box);
  });

  _waitingLabel =
      LanLook::makeButton("common/button3.png", LanLook::text("Waiting for opponent to start..."), 60, LanLook::LIGHT);
  if (_waitingLabel == nullptr) return false;
  _waitingLabel->setZoomScale(0);
  _waitingLabel->setPressedActionEnabled(false);
  _waitingLabel->setPosition(origin.x + design.width / 2, origin.y + design.height * 2 / 3);
  addUIChild(_waitingLabel);

  auto& events = platform::Director::getInstance().getEventDispatcher();
  // The captured reference is bound to the Director's dispatcher, not to a local object, so it is
  // still valid when the callbacks run after this method has returned.
  setOnEnterCallback([&events]() {
    events.addCustomListener(UiEvents::HOMEPAGE,
                             [](platform::CustomEvent&) { platform::Director::getInstance().popToRootScene(); });
  });
  setOnExitCallback([&events]() { events.removeCustomListeners(UiEvents::HOMEPAGE); });
  return true;
}

// lost runs on the main thread and may use the scene, but it can come twice, from "disconnect" and
// from "error", so it must bear a repeat. showPeerLeft does so through _peerLost.
void LANScene::watchPeer(RoomClient* client, std::function<void()> lost) {
  const Flag flag = _destroyed;
  const std::shared_ptr<PeerLock> peer = _peer;
  client->setHandler("disconnect", [flag, peer, lost](RoomClient&, const RoomPacket& packet) {
    const std::string who = packet["CONTENT"];
    if (!peer->isPeerLeaving(who)) {
      platform::Log::write("LANScene: %s, who is not the peer, left", who.c_str());
      return;
    }
    postWith(flag, lost);
  });
  client->setHandler("error", [flag, lost](RoomClient&, const RoomPacket&) {
    platform::Log::write("LANScene: the connection to the room ended");
    postWith(flag, lost);
  });
}

void LANScene::showPeerLeft() {
  if (_peerLost) return;
  _peerLost = true;
  PopupMessage* message = PopupMessage::create(LanLook::text("Opponent have leaved the room"), LanLook::text("OK"),
                                               []() { platform::Director::getInstance().popToRootScene(); });
  if (message != nullptr) addPopupChild(message);
}

// A hook, when set, takes the place of replaceScene and decides alone what becomes of next.
void LANScene::handOver(const std::function<void(platform::Scene*)>& hook, platform::Scene* next) {
  if (hook) {
    hook(next);
  } else {
    platform::Director::getInstance().replaceScene(next);
  }
}
