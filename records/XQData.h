#pragma once

#include "records/XQHeader.h"
#include "records/XQNode.h"

// The data of a record: its header and the root of its move tree. The root
// stands for the starting position, carries no move and is its own parent.
// Everything reachable from the root through firstChild and nextAlt is owned
// here and deleted with the data.
class XQData {
 public:
  XQData();
  virtual ~XQData();
  XQData(const XQData&) = delete;
  XQData& operator=(const XQData&) = delete;

  // Deletes the node, its nextAlt chain and all their subtrees; null is
  // allowed. Iterative, so a line of any length is freed without recursion.
  static void deleteXQNode(XQNode* node);

  XQHeader header;
  XQNode rootNode;
  XQNode* const root;
};
