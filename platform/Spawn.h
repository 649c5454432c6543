#pragma once

#include <initializer_list>
#include <vector>

#include "platform/Action.h"
#include "platform/RefPtr.h"

namespace platform {

// Runs its parts together; it ends when the longest one ends.
class Spawn : public Action {
 public:
  static Spawn* create(std::initializer_list<Action*> parts);
  static Spawn* create(const std::vector<Action*>& parts);
  bool init(const std::vector<Action*>& parts);

  void start(Node* target) override;
  float step(float dt) override;
  void stop() override;
  Action* reverse() const override;

 private:
  std::vector<RefPtr<Action>> _parts;
};

}  // namespace platform
