#include "records/XQFile.h"

#include <sstream>
#include <utility>

bool XQFile::load(const std::string&) { return false; }

std::string XQFile::save() { return std::string(); }

XQHeader& XQFile::getHeader() { return data.header; }

std::string XQFile::getInitFen() { return data.header.texts[XQHeader::FEN]; }

void XQFile::reset() { current = data.root; }

void XQFile::addStep(XQNode* node) {
  if (node == nullptr) return;
  XQNode* displaced = current->firstChild;
  node->parent = current;
  node->prevAlt = nullptr;
  if (displaced != nullptr) {
    // Keep the steps already here reachable: they become the new node's
    // alternatives, in their order.
    XQNode* last = node;
    while (last->nextAlt != nullptr) last = last->nextAlt;
    last->nextAlt = displaced;
    displaced->prevAlt = last;
  }
  current->firstChild = node;
  current->selectedChild = node;
  current = node;
}

bool XQFile::owns(const XQNode* node) const {
  // Walk up to a root (a node that is its own parent); the tree has no
  // cycles, so this ends within the depth of the node.
  const XQNode* n = node;
  while (n != nullptr && n->parent != n) n = n->parent;
  return n == data.root;
}

bool XQFile::delStep(XQNode* node) {
  if (node == nullptr || node == data.root || !owns(node)) return false;
  XQNode* parent = node->parent;
  for (XQNode* n = current; n != data.root; n = n->parent) {
    if (n == node) {
      current = parent;
      break;
    }
  }
  if (parent->firstChild == node) parent->firstChild = node->nextAlt;
  if (parent->selectedChild == node) parent->selectedChild = node->prevAlt != nullptr ? node->prevAlt : node->nextAlt;
  if (node->prevAlt != nullptr) node->prevAlt->nextAlt = node->nextAlt;
  if (node->nextAlt != nullptr) node->nextAlt->prevAlt = node->prevAlt;
  node->parent = node->prevAlt = node->nextAlt = nullptr;
  XQData::deleteXQNode(node);
  return true;
}

void XQFile::addAltStep(XQNode* node) {
  if (node == nullptr) return;
  if (current == data.root) {
    addStep(node);
    return;
  }
  XQNode* last = current;
  while (last->nextAlt != nullptr) last = last->nextAlt;
  last->nextAlt = node;
  node->prevAlt = last;
  node->parent = current->parent;
}

void XQFile::setCurStep(XQNode* node) {
  if (node != nullptr) current = node;
}

void XQFile::setCurAlt(XQNode* node) {
  if (node == nullptr) return;
  current = node;
  if (node->parent != nullptr && node->parent != node) node->parent->selectedChild = node;
}

XQNode* XQFile::curStep() { return current == data.root ? nullptr : current; }

XQNode* XQFile::nextStep() {
  XQNode* next = current->selectedChild;
  if (next != nullptr) current = next;
  return next;
}

XQNode* XQFile::prevStep() {
  current = current->parent;
  return current == data.root ? nullptr : current;
}

std::vector<XQNode*> XQFile::getNextAlts() {
  std::vector<XQNode*> children;
  for (XQNode* c = current->firstChild; c != nullptr; c = c->nextAlt) children.push_back(c);
  return children;
}

void XQFile::selectNextAlt(XQNode* node) {
  if (node == nullptr) return;
  for (XQNode* c = current->firstChild; c != nullptr; c = c->nextAlt) {
    if (c == node) {
      current->selectedChild = node;
      return;
    }
  }
}

void XQFile::doEnumerate(const NodeFunction& fn) {
  XQNode* const start = current;
  XQNode* child = start->firstChild;
  for (;;) {
    if (child != nullptr) {
      current->selectedChild = child;
      current = child;
      fn(child);
      child = child->firstChild;
      continue;
    }
    if (current == start) return;
    XQNode* done = current;
    current = done->parent;
    child = done->nextAlt;
  }
}

void XQFile::enumerateNodes(const NodeFunction& fn) {
  reset();
  doEnumerate(fn);
}

void XQFile::doDump(std::ostream& out, int depth) {
  XQNode* const start = current;
  int d = depth;
  XQNode* child = start->firstChild;
  for (;;) {
    if (child != nullptr) {
      current->selectedChild = child;
      current = child;
      out << std::string(d > 0 ? static_cast<size_t>(d) : 0, ' ') << '<' << child->move << ">\n";
      ++d;
      child = child->firstChild;
      continue;
    }
    if (current == start) return;
    XQNode* done = current;
    current = done->parent;
    --d;
    child = done->nextAlt;
  }
}

std::string XQFile::dump() {
  XQNode* noted = curStep();
  reset();
  std::ostringstream out;
  out << "FEN: " << data.header.texts[XQHeader::FEN] << "\n";
  doDump(out, 0);
  setCurStep(noted);
  return out.str();
}

bool XQFile::doCopyFrom(XQFile* source) {
  // Each frame lists the source children still to copy at one level; the
  // two cursors move in step, as a recursive copy would move them.
  struct Frame {
    XQNode* next;
    int index;
  };
  std::vector<Frame> frames{{source->current->firstChild, 0}};
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next == nullptr) {
      frames.pop_back();
      if (!frames.empty()) {
        source->prevStep();
        prevStep();
      }
      continue;
    }
    XQNode* from = frame.next;
    frame.next = from->nextAlt;
    const int index = frame.index++;
    source->selectNextAlt(from);
    source->nextStep();
    auto* copy = new XQNode(from->move, from->comment);
    if (index == 0) {
      addStep(copy);
    } else {
      nextStep();
      addAltStep(copy);
      setCurAlt(copy);
    }
    frames.push_back({from->firstChild, 0});
  }
  return true;
}

bool XQFile::copyFrom(XQFile* source) {
  if (source == nullptr || source == this) return false;
  XQNode* noted = source->curStep();
  source->reset();
  reset();
  data.header = source->data.header;
  const bool copied = doCopyFrom(source);
  source->reset();
  source->setCurStep(noted);
  return copied;
}

std::vector<XQNode*> XQFile::mainLine() const {
  std::vector<XQNode*> line;
  for (XQNode* n = data.root->firstChild; n != nullptr; n = n->firstChild) line.push_back(n);
  return line;
}

void XQFile::clear() {
  XQData::deleteXQNode(data.rootNode.firstChild);
  data.rootNode.firstChild = data.rootNode.selectedChild = nullptr;
  data.header = XQHeader();
  current = data.root;
}

bool XQFile::fail(const std::string& error) {
  _error = error;
  return false;
}
