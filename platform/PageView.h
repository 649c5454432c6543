#pragma once

#include <functional>

#include "platform/ListView.h"

namespace platform {

// Pages side by side, each as large as the view, scrolled one at a time.
//
// The current page index is read from the inner container's position (the
// page nearest to the view), so during an animated scroll it changes only
// once the scroll has moved past half a page. The page-turn event fires when
// a scroll (animated, or a drag and its snap) comes to rest on a page other
// than the one last reported; the last reported page starts at 0, and
// setCurrentPageIndex jumps and makes that page the last reported, without
// an event.
class PageView : public ListView {
 public:
  enum class EventType { Turning };
  using EventCallback = std::function<void(PageView* sender, EventType type)>;

  static constexpr float kDefaultScrollSeconds = 0.3f;

  static PageView* create();
  bool init() override;

  void addPage(Widget* page) { pushBackCustomItem(page); }
  void insertPage(Widget* page, int index) { insertCustomItem(page, index); }
  void removePage(Widget* page) { removeItem(getIndex(page)); }
  void removePageAtIndex(int index) { removeItem(index); }
  void removeAllPages() { removeAllItems(); }
  size_t getPageCount() const { return getItems().size(); }

  void setCurrentPageIndex(int index);
  int getCurrentPageIndex() const;
  void scrollToPage(int index) { scrollToPage(index, kDefaultScrollSeconds); }
  void scrollToPage(int index, float seconds);

  using ListView::addEventListener;
  void addEventListener(EventCallback callback) { _pageCallback = std::move(callback); }

  void doLayout() override;

 protected:
  void onDragEnded() override;
  void onAutoScrollEnded() override;
  Widget* createCloneInstance() const override;

 private:
  float pageStride() const { return getContentSize().width + getItemsMargin(); }

  int _lastReported = 0;
  EventCallback _pageCallback;
};

}  // namespace platform
