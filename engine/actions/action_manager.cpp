// Placeholder: replaced by the real action manager.
#include "actions/action_manager.h"

namespace tide {
struct ActionManager::Impl {};
ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}
ActionManager::~ActionManager() = default;
void ActionManager::addAction(Action*, Node*, bool) {}
void ActionManager::removeAction(Action*) {}
void ActionManager::removeActionByTag(int, Node*) {}
void ActionManager::removeAllActionsFromTarget(Node*) {}
Action* ActionManager::getActionByTag(int, const Node*) const { return nullptr; }
std::size_t ActionManager::numberOfRunningActions(const Node*) const { return 0; }
void ActionManager::pauseTarget(Node*) {}
void ActionManager::resumeTarget(Node*) {}
void ActionManager::removeTarget(Node*) {}
void ActionManager::step() {}
std::vector<const Action*> ActionManager::actionsOf(const Node*) const { return {}; }
std::size_t ActionManager::totalCount() const { return 0; }
void ActionManager::clear() {}
}  // namespace tide
