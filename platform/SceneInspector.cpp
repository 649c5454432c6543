/*
 * Turns a node tree into text and searches it, both by recursing from a node to its children. The
 * dump appends to one shared string; the searches share collect(), which fills a vector and can
 * stop at the first match.
 */
#include "platform/SceneInspector.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/Node.h"

namespace platform {

namespace {

std::string number(float value) {
  char text[32];
  const double rounded = std::round(static_cast<double>(value) * 100) / 100;
  // Turns -0 into 0, so -0.001 prints as 0. %g keeps six significant digits: 12345.67 prints as
  // 12345.7.
  std::snprintf(text, sizeof text, "%g", rounded == 0 ? 0.0 : rounded);
  return text;
}

void dumpNode(const Node& node, int depth, std::string& out) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += SceneInspector::typeName(node);
  if (!node.getName().empty()) out += " \"" + node.getName() + "\"";
  if (node.getTag() != Node::INVALID_TAG) out += " #" + std::to_string(node.getTag());
  const Point p = node.getPosition();
  const Size s = node.getContentSize();
  out += " pos=(" + number(p.x) + "," + number(p.y) + ")";
  out += " size=(" + number(s.width) + "," + number(s.height) + ")";
  if (!node.isVisible()) out += " hidden";
  if (node.getOpacity() != 255) out += " opacity=" + std::to_string(node.getOpacity());
  const std::string extra = node.describe();
  if (!extra.empty()) out += " " + extra;
  out += "\n";
  for (const Node* child : node.getChildren()) dumpNode(*child, depth + 1, out);
}

// Tests a node before its children. For firstOnly, found must start empty, since a non-empty
// vector is what tells each outer level to stop.
void collect(Node& node, const std::function<bool(const Node&)>& predicate, std::vector<Node*>& found, bool firstOnly) {
  if (predicate(node)) {
    found.push_back(&node);
    if (firstOnly) return;
  }
  for (Node* child : node.getChildren()) {
    collect(*child, predicate, found, firstOnly);
    if (firstOnly && !found.empty()) return;
  }
}

}  // namespace

std::string SceneInspector::typeName(const Node& node) {
  const char* mangled = typeid(node).name();
  int status = 0;
  // The demangler returns a malloc'ed buffer, hence free as the deleter. If it fails, the mangled
  // name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const std::string prefix = "platform::";
  // Only a leading prefix goes: platform::Scene becomes Scene, while the same text inside template
  // arguments stays.
  if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
  return name;
}

std::string SceneInspector::dump(const Node& root) {
  std::string out;
  dumpNode(root, 0, out);
  return out;
}

// Null when no node matches.
Node* SceneInspector::find(Node& root, const std::function<bool(const Node&)>& predicate) {
  std::vector<Node*> found;
  collect(root, predicate, found, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Node*> SceneInspector::findAll(Node& root, const std::function<bool(const Node&)>& predicate) {
  std::vector<Node*> found;
  collect(root, predicate, found, false);
  return found;
}

Node* SceneInspector::findByName(Node& root, const std::string& name) {
  return find(root, [&name](const Node& n) { return n.getName() == name; });
}

}  // namespace platform
