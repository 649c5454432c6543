#pragma once

#include <vector>

#include "platform/Layer.h"
#include "platform/RefPtr.h"
#include "platform/TouchListener.h"
#include "platform/Widget.h"
#include "records/XQNode.h"
#include "scenes/research/ControlPannel.h"

class ResearchFightScene;

// The overlay the analysis scene shows when the record offers two or more
// moves at the current position: a numbered arrow on the board for each
// alternative and a panel of numbered buttons at the bottom right.
//
// A tap on a button plays that alternative (it becomes the selected line).
// A press held for 1 s shows a delete mark on every button; from then on a
// tap on a button deletes that alternative, with everything after it, from
// the record, and nothing can be picked until the chooser is opened again.
// A touch anywhere else closes the chooser and goes no further. Deleted
// alternatives leave gaps: the others keep their numbers.
class AlternativeChooser : public platform::Layer {
 public:
  static constexpr int HOLD_ACTION_TAG = 1;
  static constexpr float HOLD_SECONDS = 1.0f;

  // Built over the scene's interface layer with the current node's children
  // in record order; the caller adds it with UIScene::addUIChild.
  static AlternativeChooser* create(ResearchFightScene* scene, const std::vector<XQNode*>& alternatives);
  using Layer::init;
  virtual bool init(ResearchFightScene* scene, const std::vector<XQNode*>& alternatives);

  ControlPannel* getPannel() const { return _pannel; }
  // The item of alternative i (null once deleted).
  platform::Widget* getItem(int index) const;

 private:
  bool addAlternative(int index, XQNode* node);
  platform::Widget* makeItem(int index);
  void onButtonTouch(platform::Widget* item, platform::Widget::TouchEventType type);
  void showDeleteMarks();
  void pick(int index);
  void remove(int index);
  void close();

  ResearchFightScene* _scene = nullptr;  // the overlay lives inside it
  std::vector<XQNode*> _alternatives;    // deleted ones are null
  ControlPannel* _pannel = nullptr;      // child
  platform::RefPtr<platform::TouchListener> _listener;
  bool _done = false;
};
