/*
 * Sizes the pages to the view and converts between scroll offset and page number through one
 * stride, page width plus item margin. The end of a drag picks a target and starts an animated
 * scroll; once that rests, the index is compared with _lastReported and a change is reported.
 */
#include "platform/PageView.h"

#include <algorithm>
#include <cmath>

namespace platform {

PageView* PageView::create() { return createAndInit<PageView>(); }

bool PageView::init() {
  if (!ListView::init()) return false;
  setDirection(Direction::Horizontal);
  setGravity(Gravity::CenterVertical);
  return true;
}

void PageView::doLayout() {
  const Size view = getContentSize();
  pruneItems();
  for (const auto& page : _items) page->setContentSize(view);
  ListView::doLayout();
}

int PageView::getCurrentPageIndex() const {
  const size_t count = getPageCount();
  if (count == 0 || pageStride() <= 0) return -1;
  const float scrolled = -getInnerContainerPosition().x;
  // With a stride of 320, an offset of 170 is 0.53 and rounds to page 1; 150 is 0.47 and stays on
  // page 0.
  const int index = static_cast<int>(std::lround(scrolled / pageStride()));
  return std::clamp(index, 0, static_cast<int>(count) - 1);
}

void PageView::setCurrentPageIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= getPageCount()) return;
  stopAutoScroll();
  setInnerContainerPosition(clampPosition(Point(-pageStride() * static_cast<float>(index), 0)));
  _lastReported = index;
}

void PageView::scrollToPage(int index, float seconds) {
  if (index < 0 || static_cast<size_t>(index) >= getPageCount()) return;
  startAutoScroll(Point(-pageStride() * static_cast<float>(index), 0), seconds, true);
}

void PageView::onDragEnded() {
  // A drag of more than an eighth of a page turns to the neighbour in its
  // direction; a shorter one falls back.
  const float scrolled = -getInnerContainerPosition().x;
  // With stride 320 and page 1 last reported, a release at 365 is 45 past 320, more than 40, so
  // the target is 2 although rounding alone gives 1.
  const float from = pageStride() * static_cast<float>(_lastReported);
  int target = getCurrentPageIndex();
  if (scrolled - from > pageStride() / 8) target = std::max(target, _lastReported + 1);
  else if (from - scrolled > pageStride() / 8) target = std::min(target, _lastReported - 1);
  target = std::clamp(target, 0, static_cast<int>(getPageCount()) - 1);
  scrollToPage(target);
}

void PageView::onAutoScrollEnded() {
  const int index = getCurrentPageIndex();
  if (index < 0 || index == _lastReported) return;
  _lastReported = index;
  if (!_pageCallback) return;
  // The copy stays callable even if the handler installs another callback.
  EventCallback callback = _pageCallback;
  callback(this, EventType::Turning);
}

Widget* PageView::createCloneInstance() const { return PageView::create(); }

}  // namespace platform
