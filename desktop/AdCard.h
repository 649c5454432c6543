#pragma once

#include <memory>
#include <string>

#include "platform/Point.h"
#include "platform/RefPtr.h"
#include "platform/host/DesktopAdsBridge.h"

namespace platform {
class Label;
class Node;
class Sprite;
}  // namespace platform

// The desktop's full-screen advertisement: the advertisement bridge the
// game's Ads calls (registered under the bridge class of the advertisement
// settings, results to nativeOnAdsCallback), and the card it shows while
// an interstitial or rewarded video is "playing": a dark card over the
// whole visible area with a close button, and for a rewarded video the
// countdown to its reward. While the card is up it takes every touch and
// the back key (which closes it, as on a phone).
class AdCard {
 public:
  explicit AdCard(platform::DesktopAdsBridge::Options options = {});
  ~AdCard();
  AdCard(const AdCard&) = delete;
  AdCard& operator=(const AdCard&) = delete;

  platform::DesktopAdsBridge& bridge() { return *_bridge; }
  // Host time passes: loads finish, the countdown runs, the card follows.
  void update(float seconds);
  bool isUp() const;
  // The nodes to draw over the scene; null while no card is up.
  platform::Node* overlay() const;
  // A touch released at a design point while the card is up: the close
  // button closes the card. False when no card is up.
  bool tap(const platform::Point& design);
  void close();
  // Automation: loads and shows a placement of the kind ("video" or
  // "rewarded") at once, as the game would after its load.
  void showTestCard(const std::string& kind);

  // What the card says now, for the log and tests.
  std::string getMessage() const;

 private:
  void build();
  void layout();

  platform::DesktopAdsBridge::Options _options;
  std::unique_ptr<platform::DesktopAdsBridge> _bridge;
  std::string _classPath;
  platform::RefPtr<platform::Node> _root;
  platform::Label* _title = nullptr;
  platform::Label* _message = nullptr;
  platform::Sprite* _close = nullptr;
  bool _wasUp = false;
};
