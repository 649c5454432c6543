#pragma once

#include <string>
#include <vector>

#include "platform/ListView.h"
#include "platform/RefPtr.h"
#include "platform/RelativeBox.h"

// The panel of the alternative-move chooser: a framed box holding a
// sideways list of items. Up to four items show whole; from the fifth on
// the list shows four and a half and scrolls.
class ControlPannel : public platform::RelativeBox {
 public:
  static constexpr float ITEMS_MARGIN = 20;
  static constexpr float MAX_SHOWN = 4.5f;

  static ControlPannel* create();

  // Its own children first, then the list's items.
  platform::Node* getChildByName(const std::string& name) const override;
  bool init() override;
  // Enables or disables every item of the list.
  void setEnabled(bool enabled) override;
  // Appends the widget to the list and sizes list and panel for it.
  virtual void addWidget(platform::Widget* widget);
  // The items added so far, in order.
  virtual std::vector<platform::Widget*> getAllWidgets() const;

  platform::ListView* getListView() const { return _listView; }

 private:
  platform::ListView* _listView = nullptr;  // child
  // Held, so that an item the list has dropped is still safe to look at.
  std::vector<platform::RefPtr<platform::Widget>> _widgets;
};
