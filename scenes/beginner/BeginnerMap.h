#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Layout.h"
#include "platform/Point.h"
#include "platform/ScrollView.h"

// The lesson map's path: the lessons zig-zag up a tall scroll view from
// the bottom left, joined by path lines, each a picture button with its
// title and a tick once completed. Completed lessons and the current one
// can be touched; the later ones are disabled (faded) and take no touch.
// The path scales with the screen's width.
class BeginnerMap : public platform::ScrollView {
 public:
  struct Item {
    platform::ImageView* check = nullptr;
    platform::Button* button = nullptr;
  };
  struct Lesson {
    const char* picture;
    const char* title;  // localization key
  };
  static const Lesson LESSONS[10];
  static constexpr uint8_t LOCKED_OPACITY = 102;
  static constexpr float PATH_ASIDE = 50;
  static constexpr float PATH_SHORTER = 0.88f;

  static BeginnerMap* create(int count);
  using ScrollView::init;
  virtual bool init(int count);

  void addClickEventListener(std::function<void(int lesson)> callback) { _onClick = std::move(callback); }
  // Ticks and opens every lesson below `progress`, opens lesson `progress`;
  // nothing for a progress outside 0..count.
  void setProgress(int progress);
  // Scrolls so that lesson `index` stands in the middle of the screen, as
  // far as the path allows; the bottom for an index outside 0..count.
  void jumpToProgress(int index);

  int getProgress() const { return _progress; }
  int getCount() const { return _count; }
  const std::vector<platform::Point>& getPoints() const { return _points; }
  const std::map<int, Item>& getItems() const { return _items; }
  platform::Layout* getInnerLayout() const { return _inner; }

 private:
  void addLesson(int index, float scale);
  static void setOpen(platform::Button* button, bool open);

  std::function<void(int)> _onClick;
  std::vector<platform::Point> _points;
  platform::Layout* _inner = nullptr;
  int _count = 0;
  int _progress = -1;  // nothing shown yet
  std::map<int, Item> _items;
};
