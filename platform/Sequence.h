#pragma once

#include <initializer_list>
#include <vector>

#include "platform/Action.h"
#include "platform/RefPtr.h"

namespace platform {

// Runs its steps one after another. The time left over when a step ends goes
// to the next step in the same update, so instant steps that follow each
// other (hide, call, remove) all happen in one update.
class Sequence : public Action {
 public:
  static Sequence* create(std::initializer_list<Action*> steps);
  static Sequence* create(const std::vector<Action*>& steps);
  bool init(const std::vector<Action*>& steps);

  void start(Node* target) override;
  float step(float dt) override;
  void stop() override;
  // The reversed steps in reverse order; null when a step has no reverse.
  Action* reverse() const override;

 private:
  std::vector<RefPtr<Action>> _steps;
  size_t _current = 0;
};

}  // namespace platform
