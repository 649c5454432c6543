#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Node;

// Reads the scene graph the way a player sees it, for scene tests.
//
// dump() writes one line per node, indented two spaces per level, children
// in draw order:
//   TypeName "name" #tag pos=(x,y) size=(w,h) [hidden] [opacity=N] describe()
// Parts that hold their default (no name, no tag, full opacity, visible)
// are left out. Types are the dynamic class names without the platform
// namespace; numbers are rounded to two decimals.
class SceneInspector {
 public:
  static std::string dump(const Node& root);
  static std::string typeName(const Node& node);
  // Depth-first, in draw order, the root included.
  static Node* find(Node& root, const std::function<bool(const Node&)>& predicate);
  static std::vector<Node*> findAll(Node& root, const std::function<bool(const Node&)>& predicate);
  static Node* findByName(Node& root, const std::string& name);
  // Nodes of a type, e.g. findAllOf<Board>(*scene).
  template <class T>
  static std::vector<T*> findAllOf(Node& root) {
    std::vector<T*> found;
    for (Node* n : findAll(root, [](const Node& node) { return dynamic_cast<const T*>(&node) != nullptr; }))
      found.push_back(dynamic_cast<T*>(n));
    return found;
  }
};

}  // namespace platform
