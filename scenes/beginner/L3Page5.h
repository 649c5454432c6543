#pragma once

#include <functional>

#include "scenes/beginner/Page.h"

// "Success lies in practice": a pulsing button that opens the first mission.
class L3Page5 : public Page {
 public:
  static L3Page5* create() { return platform::createAndInit<L3Page5>(); }
  void start() override;
  void stop() override;
  void setPracticeCallback(std::function<void()> callback) { _practice = std::move(callback); }

 private:
  std::function<void()> _practice;
};
