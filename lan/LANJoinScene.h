#pragma once

#include <string>
#include <vector>

#include "lan/LANScene.h"
#include "lan/RoomScanner.h"

class DialogBox;
class RoomClient;
namespace platform {
class ListView;
class VBox;
}  // namespace platform

// The joiner's lobby: scans for rooms every 3 s and lists them; picking one
// joins it under a number from 0 to 999. "Start" hands the client to the
// pre-game scene (the resuming one when the room announced a stored board).
class LANJoinScene : public LANScene {
 public:
  static constexpr int SCAN_ACTION_TAG = 7106;

  static LANJoinScene* create() { return platform::createAndInit<LANJoinScene>(); }
  bool init() override;
  ~LANJoinScene() override;

  // Queues one scan on the network worker; the lobby is held until its
  // completion has run.
  void requestScan();
  void onScanned(std::vector<RoomScanner::RoomInfo> rooms);
  // The room at `index` of the last scan is joined; outside them nothing.
  void pickRoom(int index);
  void onJoinedAnswer(bool start);

  static std::string drawJoinerName();

  const std::vector<RoomScanner::RoomInfo>& getRooms() const { return _rooms; }
  platform::ListView* getRoomList() const { return _list; }
  RoomClient* getClient() const { return _client; }
  DialogBox* getDialog() const { return _dialog; }
  int getScansInFlight() const { return _scansInFlight; }

 private:
  void onHostLeft();

  platform::VBox* _column = nullptr;
  RoomClient* _client = nullptr;
  std::vector<RoomScanner::RoomInfo> _rooms;
  DialogBox* _dialog = nullptr;
  platform::ListView* _list = nullptr;
  RoomScanner::RoomInfo _picked;
  int _scansInFlight = 0;
};
