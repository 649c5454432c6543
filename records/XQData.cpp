/*
 * Sets up the root as its own parent, which is where upward walks end, and frees everything below
 * it.
 */
#include "records/XQData.h"

#include <vector>

XQData::XQData() : root(&rootNode) { rootNode.parent = &rootNode; }

XQData::~XQData() { deleteXQNode(rootNode.firstChild); }

void XQData::deleteXQNode(XQNode* node) {
  std::vector<XQNode*> pending;
  if (node != nullptr) pending.push_back(node);
  while (!pending.empty()) {
    XQNode* n = pending.back();
    pending.pop_back();
    // Both links are read before the node that holds them is deleted.
    if (n->nextAlt != nullptr) pending.push_back(n->nextAlt);
    if (n->firstChild != nullptr) pending.push_back(n->firstChild);
    delete n;
  }
}
