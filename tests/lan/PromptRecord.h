#pragma once

#include <string>
#include <vector>

#include "game/table/UIPlayer.h"

namespace lantest {

// What a device's player was shown, instead of dialogs on the one running
// scene that both devices of a test share: "DIALOG <key>" or "MESSAGE <key>",
// and the prompts themselves, to answer them.
struct Shown {
  std::vector<std::string> lines;
  std::vector<UIPlayer::Prompt> prompts;
  size_t count(const std::string& line) const {
    size_t n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
  }
};

inline void recordPrompts(UIPlayer* player, Shown& shown) {
  player->setPresenter([&shown](const UIPlayer::Prompt& prompt) {
    shown.lines.push_back((prompt.kind == UIPlayer::Prompt::DIALOG ? "DIALOG " : "MESSAGE ") + prompt.message);
    shown.prompts.push_back(prompt);
  });
}

// What the local player's game menu asks: "draw" or "regret".
inline void ask(UIPlayer* player, const std::string& kind) {
  if (kind == "draw") {
    player->delegate->onDrawRequest();
  } else {
    player->delegate->onRegretRequest();
  }
}

}  // namespace lantest
