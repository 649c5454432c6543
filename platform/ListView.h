#pragma once

#include <functional>
#include <vector>

#include "platform/ScrollView.h"

namespace platform {

// A scroll view of items in a column (vertical) or a row (horizontal), with
// one spacing (items margin) between all neighbours and one gravity across.
//
// Items are widgets; adding any widget to the list makes it an item.
// Selection: a touch that begins on an item, on the item itself or on a
// widget inside it whose touches propagate, selects it and reports
// OnSelectedItemStart; lifting the finger reports OnSelectedItemEnd, also
// for the item already selected, unless the touch became a drag (a drag is
// never a selection end). A widget that does not propagate its touches
// keeps them from the item. With the list's touch off no selection fires.
class ListView : public ScrollView {
 public:
  enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
  enum class EventType { OnSelectedItemStart, OnSelectedItemEnd };
  using EventCallback = std::function<void(ListView* sender, EventType type)>;

  static ListView* create();
  bool init() override;

  // A template: the default items are clones of it.
  void setItemModel(Widget* model);
  Widget* getItemModel() const { return _model.get(); }
  void pushBackDefaultItem();
  void insertDefaultItem(int index);
  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, int index);
  void removeItem(int index);
  void removeLastItem();
  void removeAllItems();
  Widget* getItem(int index) const;
  std::vector<Widget*> getItems() const;
  int getIndex(const Widget* item) const;

  void setGravity(Gravity gravity);
  Gravity getGravity() const { return _gravity; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return _itemsMargin; }

  int getCurSelectedIndex() const { return _selectedIndex; }
  void setCurSelectedIndex(int index) { _selectedIndex = index; }

  using ScrollView::addEventListener;
  void addEventListener(EventCallback callback) { _listCallback = std::move(callback); }

  using ScrollView::addChild;
  void addChild(Node* child, int localZOrder) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren(bool cleanup = true) override;
  void doLayout() override;

  bool onTouchBegan(const Touch& touch) override;
  void onTouchEnded(const Touch& touch) override;
  void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;

 protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void copyClonedWidgetChildren(const Widget* model) override;
  void pruneItems();

  std::vector<RefPtr<Widget>> _items;

 private:
  int itemIndexOf(const Widget* sender) const;
  void selectAt(int index);
  void endSelection();

  RefPtr<Widget> _model;
  Gravity _gravity = Gravity::CenterHorizontal;
  float _itemsMargin = 0;
  int _selectedIndex = -1;
  bool _selecting = false;
  EventCallback _listCallback;
};

}  // namespace platform
