#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "records/XQFile.h"

// The moves of the main line, each followed by a space.
inline std::string mainMoves(const XQFile& record) {
  std::string moves;
  for (const XQNode* n : record.mainLine())
    if (!n->move.empty()) moves += n->move + " ";
  return moves;
}

// Every step of a record with its depth, move and comment, depth first,
// after the starting FEN: two records with the same shape hold the same
// tree. Iterative, for records of any depth.
inline std::string treeShape(XQFile& record) {
  std::ostringstream out;
  out << record.getInitFen() << "\n";
  std::vector<std::pair<const XQNode*, int>> pending;
  record.reset();
  std::vector<XQNode*> top = record.getNextAlts();
  for (auto it = top.rbegin(); it != top.rend(); ++it) pending.emplace_back(*it, 0);
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    out << std::string(static_cast<size_t>(depth), ' ') << "<" << node->move << "|" << node->comment << ">\n";
    std::vector<const XQNode*> children;
    for (const XQNode* c = node->firstChild; c != nullptr; c = c->nextAlt) children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.emplace_back(*it, depth + 1);
  }
  return out.str();
}
