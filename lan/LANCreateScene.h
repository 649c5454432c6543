#pragma once

#include <string>

#include "lan/LANScene.h"
#include "lan/RoomScanner.h"
#include "platform/RefPtr.h"
#include "ui/PopupMessage.h"

class DialogBox;
class RoomClient;
class RoomServer;
namespace platform {
class VBox;
}

// The host's lobby: opens a room named after a number from 1001 to 2000,
// joins it with its own client and waits for a friend. "Start" in the
// joined dialog hands server and client to the pre-game scene; "Load"
// picks a stored board to resume, which joiners see as "(record loaded)".
class LANCreateScene : public LANScene {
 public:
  static LANCreateScene* create() { return platform::createAndInit<LANCreateScene>(); }
  bool init() override;
  ~LANCreateScene() override;

  // Gives back the room held and queues the creation of a new one on the
  // network worker; the lobby is held until the completion has run.
  void createRoom();
  // The completion's end, on the main thread: installs the handlers.
  void onCreated();
  // The answer of the joined dialog.
  void onJoinedAnswer(bool start);
  // A board slot reported by the load box.
  void onBoardLoaded(int slot, const UserData::SaveElement& row);

  // 1001 to 2000 from a generator seeded with the clock in seconds.
  static std::string drawRoomNumber();

  const std::string& getRoomNumber() const { return _roomNumber; }
  const RoomScanner::RoomInfo& getRoomRecord() const { return _room; }
  RoomServer* getServer() const { return _server; }
  RoomClient* getClient() const { return _client; }
  DialogBox* getDialog() const { return _dialog; }
  const std::string& getDialogMember() const { return _dialogMember; }
  platform::Button* getLoadButton() const { return _loadButton; }
  bool isCreating() const { return _creating; }

 private:
  struct Created;
  void onEnterScene();
  void onExitScene();
  void onTaskDone(Created& created);
  void showJoined(const std::string& member);
  void onMemberLeft(const std::string& member);
  void showLeftNotice();
  void onRoomLost();
  void openLoadBox();

  RoomScanner::RoomInfo _room;
  std::string _roomNumber;
  std::string _clientName;
  platform::VBox* _column = nullptr;
  RoomServer* _server = nullptr;
  RoomClient* _client = nullptr;
  DialogBox* _dialog = nullptr;
  platform::RefPtr<PopupMessage> _leftNotice;  // may have closed itself
  std::string _dialogMember;                   // whom the dialog shown greets
  platform::Button* _loadButton = nullptr;
  bool _creating = false;
};
