#pragma once

#include "platform/Action.h"
#include "platform/RefPtr.h"

namespace platform {

// Runs an action a given number of times, restarting it each time.
class Repeat : public Action {
 public:
  static Repeat* create(Action* action, unsigned times);
  bool init(Action* action, unsigned times);

  void start(Node* target) override;
  float step(float dt) override;
  void stop() override;
  Action* reverse() const override;

 private:
  RefPtr<Action> _inner;
  unsigned _times = 0;
  unsigned _count = 0;
};

}  // namespace platform
