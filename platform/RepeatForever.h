#pragma once

#include "platform/Action.h"
#include "platform/RefPtr.h"

namespace platform {

// Runs an action again and again until stopped. A pass that takes no time
// (only instant steps) runs once per update, so it cannot spin a frame.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(Action* action);
  bool init(Action* action);

  void start(Node* target) override;
  float step(float dt) override;
  void stop() override;
  Action* reverse() const override;

 private:
  RefPtr<Action> _inner;
};

}  // namespace platform
