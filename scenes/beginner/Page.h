#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ImageView.h"
#include "platform/Point.h"
#include "platform/RelativeBox.h"
#include "platform/Text.h"

namespace platform {
class Action;
}

// One page of a lesson: the lesson title at the top right, the page's text
// under the picture and an animation built from pictures. Each lesson page
// derives from it and implements start (build and run its animation from
// the beginning) and stop (end it and clear what start added).
//
// Two places hold a page's pictures, both standing on the page's bottom
// centre 642 above its bottom edge: the image view (one picture, further
// ones as its children) and the image box, in which addImageWithAction and
// addNullImageWithAction centre their pictures and which grows to the
// largest of them. Every animated picture starts transparent; its action
// decides when it shows.
class Page : public platform::RelativeBox {
 public:
  static constexpr float PICTURE_BOTTOM = 642;
  static constexpr float TEXT_TOP = 1350;
  static constexpr float TEXT_WIDTH = 944;
  // The tick of the lesson animations: fades take 1/6 s.
  static constexpr float TICK = 1.0f / 6;
  // A blink: four flashes, 5/6 s in all, ending visible.
  static constexpr float BLINK_SECONDS = 5.0f / 6;

  bool init() override;

  virtual void setTitle(const std::string& title);
  virtual void setContent(const std::string& content);
  virtual platform::ImageView* getImageView();
  virtual void start() = 0;
  virtual void stop() = 0;

  // A picture centred in the image box, transparent, running `action` when
  // one is given.
  platform::ImageView* addImageWithAction(const std::string& path, platform::Action* action);
  // An empty picture centred in the image box, transparent, running `action`;
  // the action loads its picture (ActionLoadImage) when its time comes.
  platform::ImageView* addNullImageWithAction(platform::Action* action);
  // Loads the picture into the image widget it runs on and grows the image
  // box to hold it; does nothing on any other node.
  platform::Action* ActionLoadImage(const std::string& path);

  platform::Text* getTitleText() const { return _titleText; }
  platform::Text* getContentText() const { return _contentText; }
  platform::RelativeBox* getImageBox() const { return _imageBox; }

  // ---- the pieces lesson animations are made of ----
  // A lesson picture: the name under "common/beginner/".
  static std::string picture(const std::string& name);
  static platform::Action* fadeIn(float seconds = TICK);
  static platform::Action* blink();
  static constexpr const char* BASE_PICTURE = "E2.3gif0001.png";
  // The lessons' base picture (the bare board) placed at once in the image
  // box, fading in over 1/6 s.
  platform::ImageView* addBasePicture();
  // The picture `name` in the image box from `t` on: fading in over `fade`, or blinking.
  platform::ImageView* showInBox(const std::string& name, float t, float fade = TICK);
  platform::ImageView* blinkInBox(const std::string& name, float t);
  // Every picture of the image box removed.
  void clearImageBox();
  // The image view's sequence: the picture `name` loaded into the view, the view fading
  // in over 1/6 s, then `steps` (children added, delays).
  void runImageView(const std::string& name, const std::vector<platform::Action*>& steps);
  // Where a child of the image view stands, given the view's size.
  using Placement = std::function<platform::Point(const platform::Size& view)>;
  // A step of that sequence: adds the picture `name` as a transparent child
  // of the image view, anchored at `anchor` at the placement (the view's
  // middle when left out), fading in or blinking.
  platform::Action* addToImageView(const std::string& name, bool blinking);
  platform::Action* addToImageView(const std::string& name, bool blinking, const platform::Point& anchor,
                                   Placement where);
  // Stops the image view's actions, removes its children, hides it.
  void clearImageView();

  // ---- the legend pages of the piece lessons ----
  // The page picture above a row of "Illegal" and "Legal", each after its
  // picture, taking the image view's place; the five widgets (page picture,
  // then picture and text of each group) in that order, empty on failure.
  std::vector<platform::Widget*> buildLegend(const std::string& pagePicture);
  // The legend row alone under the image box ("Illegal" and "Legal", each
  // after its picture), its bottom where the pictures stood; the image box
  // rises to stand on it. The four widgets (picture and text of each group),
  // transparent; empty on failure.
  std::vector<platform::Widget*> buildLegendRow();
  static void fadeInLegend(const std::vector<platform::Widget*>& legend);
  static void hideLegend(const std::vector<platform::Widget*>& legend);
  // The practice page's pulsing button in the image view, running
  // `practice` (when set) on a click.
  void startPracticeButton(const std::function<void()>* practice);
  // The same button as a picture of the image box.
  void addPracticeButtonToBox(const std::function<void()>* practice);
  static constexpr float RAISED_PICTURE_BOTTOM = 722;

 protected:
  // The view's place on the page, taken over by pages that put something
  // else there.
  void replaceImageView(platform::Widget* widget);
  void growImageBox(const platform::Size& size);
  void addImageViewChild(const std::string& name, bool blinking, const platform::Point& anchor,
                         const platform::Point& position);

  platform::Text* _titleText = nullptr;
  platform::Text* _contentText = nullptr;
  platform::ImageView* _imageView = nullptr;
  platform::RelativeBox* _imageBox = nullptr;
};
