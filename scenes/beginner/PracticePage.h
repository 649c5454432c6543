#pragma once

#include <functional>

#include "scenes/beginner/Page.h"

// "Success lies in practice": the pulsing button that runs the practice
// callback (the lesson sets it to open its first mission), either in the
// page's image view or as a picture of the image box.
class PracticePage : public Page {
 public:
  void start() override;
  void stop() override;
  void setPracticeCallback(std::function<void()> callback) { _practice = std::move(callback); }
  bool hasPracticeCallback() const { return static_cast<bool>(_practice); }

 protected:
  explicit PracticePage(bool inImageView) : _inImageView(inImageView) {}

 private:
  bool _inImageView;
  std::function<void()> _practice;
};
