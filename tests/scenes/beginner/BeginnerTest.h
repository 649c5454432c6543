#pragma once

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Director.h"
#include "platform/HeadlessAudioEngine.h"
#include "platform/SceneInspector.h"
#include "platform/TouchScript.h"
#include "scenes/beginner/OverView.h"
#include "services/UserInfo.h"
#include "tests/scenes/match/FightTest.h"

// The beginner course's scenes pushed over the bare root scene of the match
// tests, with the host fakes (advertisements, share sheet) and helpers to
// tap buttons and popups on the test clock.
class BeginnerTest : public FightTest {
 protected:
  // Taps a widget and lets one frame pass.
  static void tap(const platform::Node& node) {
    platform::TouchScript::tapNode(node);
    director().step();
  }
  // The topmost chapter-complete popup on stage, or null.
  static OverView* topOverView() {
    std::vector<OverView*> shownViews = shown<OverView>();
    return shownViews.empty() ? nullptr : shownViews.back();
  }
  static int progress() { return UserInfo::getInstance()->getBeginnerProgress(); }
  static std::vector<std::string> pronunciations() {
    std::vector<std::string> out;
    for (const std::string& call : platform::HeadlessAudioEngine::getDefault().calls())
      if (call.rfind("playEffect sound/Zh-", 0) == 0)
        out.push_back(call.substr(call.find("Zh-"), call.find(".mp3") - call.find("Zh-")));
    return out;
  }
};
