#pragma once

#include <functional>

#include "scenes/beginner/Page.h"

// "Success lies in practice": a pulsing button that opens the first mission.
class L4Page4 : public Page {
 public:
  static L4Page4* create() { return platform::createAndInit<L4Page4>(); }
  void start() override;
  void stop() override;
  void setPracticeCallback(std::function<void()> callback) { _practice = std::move(callback); }

 private:
  std::function<void()> _practice;
};
