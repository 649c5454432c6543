/*
 * Opens a room on a worker thread and turns what happens in it into dialogs. Entering the scene
 * starts createRoom; its task creates, finds and joins the room, and onTaskDone takes the results
 * over on the main thread before onCreated installs the client's handlers. Those handlers copy
 * what they need and post the rest through postWith, so they do not touch the scene's members
 * themselves. _server and _client belong to the lobby until onJoinedAnswer gives them to the next
 * scene; leaving, losing the room or cancelling gives them back instead.
 */
#include "lan/LANCreateScene.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "lan/LANFightPreLoadScene.h"
#include "lan/LANFightPreScene.h"
#include "lan/LanLook.h"
#include "lan/LoadBoardBox.h"
#include "lan/RoomManager.h"
#include "platform/Button.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/TaskPool.h"
#include "platform/Text.h"
#include "services/Ads.h"
#include "ui/BGLayer.h"
#include "ui/DialogBox.h"
#include "ui/PopupMessage.h"

using platform::Director;
using platform::Point;

// Carries the task's results to the completion. Both lambdas share it, the task filling it before
// the completion reads it, so no lobby member is written on the worker.
struct LANCreateScene::Created {
  RoomServer* server = nullptr;
  RoomClient* client = nullptr;
  RoomScanner::RoomInfo room;
};

std::string LANCreateScene::drawRoomNumber() {
  ::srand48(static_cast<long>(std::time(nullptr)));
  const long r = ::lrand48();
  // lrand48 gives 0 to 2147483647, which the product scales to 0 up to just under 1000; the cast
  // cuts the fraction off. For r = 1073741824 that is 500, so the room is "1501"; the largest r
  // gives 999 and "2000".
  return std::to_string(static_cast<long long>(static_cast<double>(r) * 1000 / 2147483648.0) + 1001);
}

bool LANCreateScene::init() {
  if (!LANScene::init()) return false;
  BGLayer* background = BGLayer::create();
  if (background == nullptr) return false;
  addChild(background, -1);
  platform::Button* leave = LanLook::addCornerButton(this, "Leave");
  if (leave == nullptr) return false;
  leave->addClickEventListener([](platform::Widget*) { Director::getInstance().popScene(); });

  _loadButton = LanLook::makeButton("common/D2btn_w64@3x.png", LanLook::text("Load"), 48, LanLook::MENU);
  if (_loadButton == nullptr) return false;
  _loadButton->setAnchorPoint(Point(1, 0));
  _loadButton->setPosition(getDesignOrigin().x + getDesignSize().width - 20, getDesignOrigin().y + 20);
  _loadButton->addClickEventListener([this](platform::Widget*) { openLoadBox(); });
  addUIChild(_loadButton);

  _roomNumber = drawRoomNumber();
  _roomButton = LanLook::makeButton("common/B3btn@3x.png", LanLook::text("Your room:") + _roomNumber, 60, LanLook::INK);
  platform::Widget* spinner = LanLook::makeSpinner();
  platform::Text* waiting = LanLook::makeText(LanLook::text("Room created, waiting for friend..."), 60, LanLook::INK);
  platform::Text* hint =
      LanLook::makeText(LanLook::text("Connect to the same Wi-Fi with your friend"), 40, LanLook::INK);
  if (_roomButton == nullptr || spinner == nullptr || waiting == nullptr || hint == nullptr) return false;
  _roomButton->setZoomScale(0);
  _roomButton->setPressedActionEnabled(false);
  _column = LanLook::addColumn(this, {spinner, _roomButton, waiting, hint}, {40, 30, 20, 0});
  if (_column == nullptr) return false;

  Ads::getInstance()->initAds("BANNER", [](int, const std::string&) {});
  setOnEnterCallback([this]() { onEnterScene(); });
  setOnExitCallback([this]() { onExitScene(); });
  return true;
}

LANCreateScene::~LANCreateScene() {
  // Comes before the room is given back, so that work posted with the flag does not reach a lobby
  // that is going away.
  markDestroyed();
  giveBack(_server, _client);
  platform::Log::write("~LANCreateScene");
}

void LANCreateScene::onEnterScene() {
  createRoom();
  Ads* ads = Ads::getInstance();
  if (ads->isAdsLoaded("BANNER")) {
    ads->showAds("BANNER");
  } else {
    ads->cacheAds("BANNER");
  }
}

void LANCreateScene::onExitScene() {
  Ads::getInstance()->hideAds("BANNER");
  // Entering again opens a new room under the same number, as _roomNumber is drawn only in init.
  giveBack(_server, _client);
}

void LANCreateScene::createRoom() {
  giveBack(_server, _client);
  _creating = true;
  auto created = std::make_shared<Created>();
  const std::string number = _roomNumber;
  // Only the completion holds the lobby: its reference is taken and dropped
  // on the main thread, whatever the task found.
  platform::RefPtr<LANCreateScene> self(this);
  platform::TaskPool::getInstance().enqueue(
      platform::TaskPool::Queue::Network,
      [created, number]() {
        RoomManager* rooms = RoomManager::getInstance();
        created->server = rooms->createRoom(number, "");
        RoomScanner::RoomInfo room;
        bool found = rooms->findOwnRoom(number, 5, room);
        if (!found) {
          platform::Log::write("cannot find our created room !");
          found = rooms->findOwnRoom(number, 10, room);
        }
        // Without a room record there is nothing to join: client stays null while server may be
        // set, and the completion still runs to take it over.
        if (!found) return;
        created->room = room;
        created->client = rooms->joinRoom(number, created->room);
      },
      [self, created]() { self->onTaskDone(*created); });
}

void LANCreateScene::onTaskDone(Created& created) {
  _creating = false;
  // A room created twice (entered again meanwhile) keeps the newest one.
  giveBack(_server, _client);
  // If the lobby was left while the task ran, the room still lands here; once the completion drops
  // the last reference, the destructor gives it back.
  _server = created.server;
  _client = created.client;
  _room = created.room;
  _clientName = _roomNumber;
  created.server = nullptr;
  created.client = nullptr;
  // Covers a board picked while the room was still being created, when onBoardLoaded had no server
  // to describe.
  if (_server != nullptr && _loadedBoard.type == UserData::SAVE_LAN_SLOT) _server->setDescription("(record loaded)");
  platform::Log::write("create Done");
  onCreated();
}

void LANCreateScene::onCreated() {
  if (_client == nullptr) {
    platform::Log::write("client is null");
    return;
  }
  _client->setHandler("connect", [this, flag = _destroyed](RoomClient&, const RoomPacket& packet) {
    platform::Log::write("LANCreateScene: connect");
    // The packet is only a reference, so the name is copied out before the posted function needs
    // it.
    const std::string member = packet["CONTENT"];
    postWith(flag, [this, member]() { showJoined(member); });
  });
  _client->setHandler("disconnect", [this, flag = _destroyed](RoomClient&, const RoomPacket& packet) {
    platform::Log::write("LANCreateScene: disconnect");
    const std::string member = packet["CONTENT"];
    postWith(flag, [this, member]() { onMemberLeft(member); });
  });
  // The host's own connection to its room ended: the room is no use any
  // more, so it is opened anew.
  _client->setHandler("error", [this, flag = _destroyed](RoomClient&, const RoomPacket&) {
    platform::Log::write("LANCreateScene: the connection to the room ended");
    postWith(flag, [this]() { onRoomLost(); });
  });
}

void LANCreateScene::showJoined(const std::string& member) {
  const std::string message = LanLook::fillIn(LanLook::text("User have joined the room"), member);
  DialogBox* dialog = DialogBox::create(message, LanLook::text("Start"), LanLook::text("Cancel"),
                                        [this](bool start) { onJoinedAnswer(start); });
  if (dialog == nullptr) return;
  // One friend is asked at a time: the newest greeting replaces the one
  // before, so a device that joins and leaves in a loop piles nothing up.
  if (_dialog != nullptr) _dialog->removeFromParent();
  addPopupChild(dialog);
  _dialog = dialog;
  _dialogMember = member;
}

void LANCreateScene::showLeftNotice() {
  PopupMessage* message = PopupMessage::create(LanLook::text("Opponent have leaved the room"), LanLook::text("OK"));
  if (message == nullptr) return;
  // Likewise one notice stands at a time, the newest.
  if (_leftNotice && _leftNotice->getParent() != nullptr) _leftNotice->removeFromParent();
  addPopupChild(message);
  _leftNotice = message;
}

// With a dialog up for "A", a leaving "B" is only logged, while "A" or an empty name takes the
// dialog down and shows the notice. With no dialog up, anyone leaving brings the notice.
void LANCreateScene::onMemberLeft(const std::string& member) {
  // Another device leaving does not take the friend's dialog away.
  if (!member.empty() && _dialog != nullptr && member != _dialogMember) {
    platform::Log::write("LANCreateScene: %s, who is not the friend shown, left", member.c_str());
    return;
  }
  if (_dialog != nullptr) _dialog->removeFromParent();
  _dialog = nullptr;
  showLeftNotice();
}

void LANCreateScene::onRoomLost() {
  if (_dialog != nullptr) _dialog->removeFromParent();
  _dialog = nullptr;
  showLeftNotice();
  createRoom();
}

void LANCreateScene::onJoinedAnswer(bool start) {
  // Cleared first, so that a later onMemberLeft or showJoined does not call through the answered
  // dialog.
  _dialog = nullptr;
  if (!start) {
    giveBack(_server, _client);
    LANCreateScene* next = LANCreateScene::create();
    if (next != nullptr) Director::getInstance().replaceScene(next);
    return;
  }
  if (_client == nullptr) return;
  LANScene* next = nullptr;
  if (_loadedBoard.type != 0) {
    next = LANFightPreLoadScene::create(_server, _client, _loadedBoard);
  } else {
    next = LANFightPreScene::create(_server, _client);
  }
  if (next == nullptr) return;
  next->setPeerName(_dialogMember);
  // Once next exists it owns the room. The pointers are cleared before handOver, so neither
  // onExitScene nor the destructor gives back what next is using; when next is null the lobby has
  // kept both.
  _server = nullptr;
  _client = nullptr;
  handOver(next);
}

void LANCreateScene::openLoadBox() {
  LoadBoardBox* box = LoadBoardBox::create();
  if (box == nullptr) return;
  platform::RefPtr<LoadBoardBox> held(box);
  box->addClickEventListener([this, box](int slot, const UserData::SaveElement& row) {
    // The row is copied into the lobby first: removing the box may destroy it, and with it this
    // listener and whatever row refers to. The box goes even when its row was not accepted.
    onBoardLoaded(slot, row);
    box->removeFromParent();
  });
  addPopupChild(box);
}

void LANCreateScene::onBoardLoaded(int slot, const UserData::SaveElement& row) {
  platform::Log::write("Box %d clicked", slot);
  if (row.type != UserData::SAVE_LAN_SLOT) return;
  _loadedBoard = row;
  _roomButton->setTitleText(LanLook::text("Your room:") + _roomNumber + LanLook::text("(record loaded)"));
  if (_server != nullptr) _server->setDescription("(record loaded)");
}
