#pragma once
// Runs actions on their targets at frame step 4. Actions of one node step in the
// order they were started; targets in the order they first received an action.
#include <cstddef>
#include <memory>
#include <vector>

namespace tide {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);  // early stop: calls stop()
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t numberOfRunningActions(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  void removeTarget(Node* target);  // on destruction

  // Frame step 4.
  void step();

  std::vector<const Action*> actionsOf(const Node* target) const;
  std::size_t totalCount() const;
  void clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tide
