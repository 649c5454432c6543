#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ListView.h"
#include "ui/PopupBox.h"

// A scrolling list of choices, at most half the window high. Choosing an
// item removes the menu and then answers the item's index, both on a later
// frame; only the first choice counts.
class PopupMenu : public PopupBox {
 public:
  using Callback = std::function<void(int index)>;

  static PopupMenu* create(std::vector<std::string> items, Callback callback);
  using PopupBox::init;
  virtual bool init(std::vector<std::string> items, Callback callback);

  platform::ListView* getListView() const { return _list; }

 private:
  void onListEvent(platform::ListView::EventType type);
  Callback _callback;
  platform::ListView* _list = nullptr;  // inside the box
};
