#pragma once

#include <functional>
#include <string>

#include "ui/PopupBox.h"

namespace platform {
class Button;
class ImageView;
class Text;
}  // namespace platform

// The base of every result popup: on the dimmed final position, a picture
// announcing the result with its message, a framed picture of the board
// (the capture the scene stored in the texture cache), a row of one or two
// buttons, and at the top right of the safe area the share button and, for
// most modes, the save button ("EV_SHARE", "EV_SAVE"). Each button only runs
// its action; the popup goes away with its scene.
class GameOverView : public PopupBox {
 public:
  using Action = std::function<void()>;

  using PopupBox::init;
  virtual bool init(const std::string& resultPicture, const std::string& message, const std::string& captureKey,
                    const std::string& leftTitle, const std::string& rightTitle, const Action& leftAction,
                    const Action& rightAction, bool withSave);

  // The texture-cache key of the board picture: the writable directory
  // followed by "/capture.png". It names no file.
  static std::string captureKey();

  // The button actions the result views share.
  static void goHome();        // back to the main menu
  static void leaveScene();    // one scene back
  static void restartLater();  // "EV_RESET" on a later frame

  platform::Button* getShareButton() const { return _shareButton; }
  platform::Button* getSaveButton() const { return _saveButton; }
  platform::Button* getLeftButton() const { return _leftButton; }
  platform::Button* getRightButton() const { return _rightButton; }
  platform::Text* getMessageText() const { return _messageText; }
  // Null when no board picture was cached under the key.
  platform::ImageView* getBoardPicture() const { return _boardPicture; }

 private:
  bool addCornerButtons(bool withSave);
  bool addResultPicture(const std::string& picture, const std::string& message);
  void addBoardFrame(const std::string& captureKey);
  bool addButtonRow(const std::string& leftTitle, const std::string& rightTitle, const Action& leftAction,
                    const Action& rightAction);

  platform::Button* _shareButton = nullptr;
  platform::Button* _saveButton = nullptr;
  platform::Button* _leftButton = nullptr;
  platform::Button* _rightButton = nullptr;
  platform::Text* _messageText = nullptr;
  platform::ImageView* _boardPicture = nullptr;
};
