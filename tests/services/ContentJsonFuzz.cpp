// Fuzz target for the JSON texts of the content databases (gates, sub-gates
// and tutorial nodes). Property: no input crashes, asserts or reads out of
// bounds, whatever its types; a "submovelist" always gives one list more
// than it has members, the first of them empty.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/EndGameData.h"
#include "services/TutorialData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string json(reinterpret_cast<const char*>(data), size);
  EndGameData::EndGameClass gate;
  EndGameData::parseGate(gate, json);
  EndGameData::EndGameItem::Data item;
  EndGameData::parseItem(item, json);
  if (!item.submovelist.empty() && !item.submovelist[0].empty()) std::abort();
  TutorialData::TutorialNode::Data node;
  TutorialData::parseJson(node, json);
  if (node.submovelist.size() != item.submovelist.size()) std::abort();
  return 0;
}
