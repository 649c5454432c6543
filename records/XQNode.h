#pragma once

#include <string>

// One step of a chessbook's move tree.
//
// Links: the children of a step are `firstChild` followed by the `nextAlt`
// chain from it; each child's `parent` is that step and `prevAlt`/`nextAlt`
// link siblings both ways (a first child's `prevAlt` is null).
// `selectedChild`, when set, is one of the children: the one navigation
// follows. The root of a record is its own parent.
//
// A node is owned by the record it has been handed to (addStep, addAltStep);
// it never deletes its links itself, so deleting a long line cannot recurse.
class XQNode {
 public:
  XQNode() = default;
  XQNode(std::string moveText, std::string commentText) : move(std::move(moveText)), comment(std::move(commentText)) {}
  virtual ~XQNode() = default;
  XQNode(const XQNode&) = delete;
  XQNode& operator=(const XQNode&) = delete;

  // In a finished record a four-character move such as "h2e2"; empty for a
  // step that only carries a comment.
  std::string move;
  std::string comment;  // UTF-8, empty when none
  XQNode* parent = nullptr;
  XQNode* firstChild = nullptr;
  XQNode* selectedChild = nullptr;
  XQNode* prevAlt = nullptr;
  XQNode* nextAlt = nullptr;
};
