/*
 * Finds rooms on the local network and takes the player from the list into one of them. A
 * repeating action queues scans on a worker, and each result replaces both the room vector and the
 * list built from it. A picked room sets _client, which marks the lobby as joined until the player
 * cancels, the host leaves or the next scene takes the client over. Each of these paths clears
 * _client, so a late answer or notice finds it null and does nothing.
 */
#include "lan/LANJoinScene.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "lan/LANFightPreLoadScene.h"
#include "lan/LANFightPreScene.h"
#include "lan/LanLook.h"
#include "lan/RoomManager.h"
#include "platform/Button.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/ListView.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "platform/TaskPool.h"
#include "platform/Text.h"
#include "services/Ads.h"
#include "ui/BGLayer.h"
#include "ui/DialogBox.h"
#include "ui/PopupMessage.h"

using platform::Director;

std::string LANJoinScene::drawJoinerName() {
  ::srand48(static_cast<long>(std::time(nullptr)));
  // lrand48 yields 0 to 2147483647, so the scaled value stays below 1000 and the cast cuts off the
  // fraction: 1073741824 becomes 500 and the largest value 999.
  const long r = ::lrand48();
  return std::to_string(static_cast<long long>(static_cast<double>(r) * 1000 / 2147483648.0));
}

bool LANJoinScene::init() {
  if (!LANScene::init()) return false;
  BGLayer* background = BGLayer::create();
  if (background == nullptr) return false;
  addChild(background, -1);
  platform::Button* leave = LanLook::addCornerButton(this, "Leave");
  if (leave == nullptr) return false;
  leave->addClickEventListener([](platform::Widget*) { Director::getInstance().popScene(); });

  platform::Widget* spinner = LanLook::makeSpinner();
  platform::Text* finding = LanLook::makeText(LanLook::text("Finding room..."), 60, LanLook::INK);
  platform::Text* hint =
      LanLook::makeText(LanLook::text("Connect to the same Wi-Fi with your friend"), 40, LanLook::INK);
  _list = platform::ListView::create();
  if (spinner == nullptr || finding == nullptr || hint == nullptr || _list == nullptr) return false;
  _list->setDirection(platform::ScrollView::Direction::Vertical);
  _list->setContentSize(platform::Size(getDesignSize().width, 681));
  _list->setGravity(platform::ListView::Gravity::CenterHorizontal);
  _list->setBounceEnabled(true);
  _list->setScrollBarEnabled(false);
  _list->addEventListener([this](platform::ListView* list, platform::ListView::EventType type) {
    if (type != platform::ListView::EventType::OnSelectedItemEnd) return;
    platform::Widget* item = list->getItem(list->getCurSelectedIndex());
    if (item != nullptr) pickRoom(item->getTag());
  });
  _column = LanLook::addColumn(this, {spinner, finding, hint, _list}, {40, 20, 40, 0});
  if (_column == nullptr) return false;

  // The call stands before the delay, so the first scan starts as soon as the action runs. The 3
  // seconds run from request to request without waiting for a result, so several scans can be in
  // flight.
  platform::Action* scan = platform::RepeatForever::create(platform::Sequence::create(
      {platform::CallFunction::create([this]() { requestScan(); }), platform::Delay::create(3)}));
  scan->setTag(SCAN_ACTION_TAG);
  runAction(scan);

  Ads::getInstance()->initAds("BANNER", [](int, const std::string&) {});
  setOnEnterCallback([]() {
    Ads* ads = Ads::getInstance();
    if (ads->isAdsLoaded("BANNER")) {
      ads->showAds("BANNER");
    } else {
      ads->cacheAds("BANNER");
    }
  });
  setOnExitCallback([]() { Ads::getInstance()->hideAds("BANNER"); });
  return true;
}

// The flag is set before the room is left, so that a "disconnect" or "error" arriving meanwhile is
// not passed on to onHostLeft. After a hand-over _client is null and nothing is left.
LANJoinScene::~LANJoinScene() {
  markDestroyed();
  RoomServer* none = nullptr;
  giveBack(none, _client);
  platform::Log::write("~LANJoinScene");
}

void LANJoinScene::requestScan() {
  ++_scansInFlight;
  // The worker fills this vector and the completion reads it afterwards, so the worker's closure
  // needs no access to the scene.
  auto found = std::make_shared<std::vector<RoomScanner::RoomInfo>>();
  platform::RefPtr<LANJoinScene> self(this);
  platform::TaskPool::getInstance().enqueue(
      platform::TaskPool::Queue::Network, [found]() { *found = RoomManager::getInstance()->scanRoom(20, 3); },
      [self, found]() {
        --self->_scansInFlight;
        self->onScanned(std::move(*found));
      });
}

void LANJoinScene::onScanned(std::vector<RoomScanner::RoomInfo> rooms) {
  _rooms = std::move(rooms);
  platform::Log::write("search: done %d", static_cast<int>(_rooms.size()));
  _list->removeAllItems();
  for (size_t i = 0; i < _rooms.size(); ++i) {
    std::string title = LanLook::text("Room:") + _rooms[i].NAME;
    if (!_rooms[i].DESC.empty()) title += LanLook::text("(record loaded)");
    platform::Button* item = LanLook::makeButton("common/D3btn@3x.png", title, 60, platform::Color(223, 196, 137));
    if (item == nullptr) continue;
    // The tag is the index into _rooms, which pickRoom reads back. It is not the place in the
    // list: if the button for room 1 cannot be made, the remaining ones still carry 0 and 2.
    item->setTag(static_cast<int>(i));
    _list->pushBackCustomItem(item);
  }
}

void LANJoinScene::pickRoom(int index) {
  if (index < 0 || index >= static_cast<int>(_rooms.size())) return;
  // One membership at a time: a second pick while joined would leak the first.
  if (_client != nullptr) return;
  // A copy, because scans go on while the player is joined and onScanned replaces _rooms.
  const RoomScanner::RoomInfo room = _rooms[static_cast<size_t>(index)];
  _client = RoomManager::getInstance()->joinRoom(drawJoinerName(), room);
  if (_client == nullptr) {
    platform::Log::write("Failed to join room: %s", room.NAME.c_str());
    return;
  }
  _picked = room;
  const std::string message = LanLook::fillIn(LanLook::text("You have joined room"), room.NAME);
  _dialog = DialogBox::create(message, LanLook::text("Start"), LanLook::text("Cancel"),
                              [this](bool start) { onJoinedAnswer(start); });
  if (_dialog != nullptr) addPopupChild(_dialog);
  // The host's client joins under the room's name: only its leaving, or the
  // end of this connection, ends the visit.
  setPeerName(room.NAME);
  watchPeer(_client, [this]() {
    platform::Log::write("LANJoinScene: disconnect");
    onHostLeft();
  });
}

// The dialog pointer is dropped first, so onHostLeft will not try to remove a box that has been
// answered. A null _client means the host left before the answer. Cancelling leaves the room and
// frees the lobby for another pick.
void LANJoinScene::onJoinedAnswer(bool start) {
  _dialog = nullptr;
  if (_client == nullptr) return;
  if (!start) {
    RoomServer* none = nullptr;
    giveBack(none, _client);
    return;
  }
  LANScene* next = nullptr;
  // A room with a description announces a stored board and leads to the resuming scene. This side
  // passes a blank element of type 0, as it has loaded no record itself.
  if (!_picked.DESC.empty()) {
    UserData::SaveElement empty;
    empty.type = 0;
    next = LANFightPreLoadScene::create(nullptr, _client, empty);
  } else {
    next = LANFightPreScene::create(nullptr, _client);
  }
  if (next == nullptr) return;
  next->setPeerName(getPeerName());
  // Cleared before the hand-over, or this lobby's destructor would leave the room the next scene
  // is playing in.
  _client = nullptr;
  handOver(next);
}

// giveBack sets _client to null, so a second report of the same departure stops at the first line
// and shows no second message.
void LANJoinScene::onHostLeft() {
  if (_client == nullptr) return;
  RoomServer* none = nullptr;
  giveBack(none, _client);
  if (_dialog != nullptr) _dialog->removeFromParent();
  _dialog = nullptr;
  PopupMessage* message = PopupMessage::create(LanLook::text("Opponent have leaved the room"), LanLook::text("OK"));
  if (message != nullptr) addPopupChild(message);
}
