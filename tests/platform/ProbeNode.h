#pragma once

#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/RefCounted.h"

// A node that writes "<id> destroyed" to a journal the test owns.
class ProbeNode : public platform::Node {
 public:
  static ProbeNode* create(std::vector<std::string>* journal, const std::string& id) {
    return platform::createAndInit<ProbeNode>(journal, id);
  }
  using Node::init;
  bool init(std::vector<std::string>* journal, const std::string& id) {
    if (!Node::init()) return false;
    _journal = journal;
    setName(id);
    return true;
  }
  ~ProbeNode() override {
    if (_journal) _journal->push_back(getName() + " destroyed");
  }

 private:
  std::vector<std::string>* _journal = nullptr;
};

// A plain reference-counted object with the same journal.
class ProbeObject : public platform::RefCounted {
 public:
  ProbeObject(std::vector<std::string>* journal, std::string id) : _journal(journal), _id(std::move(id)) {}
  ~ProbeObject() override { _journal->push_back(_id + " destroyed"); }

 private:
  std::vector<std::string>* _journal;
  std::string _id;
};
