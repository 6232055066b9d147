#include "actions/action.h"

namespace tide {
void Action::startWithTarget(Node* t) { target_ = originalTarget_ = t; elapsed_ = 0; firstTick_ = true; done_ = false; }
void Action::update(float) {}
void Action::stop() { target_ = nullptr; }
bool Action::isDone() const { return done_; }
void Action::step(float) {}
Action* Action::reverse() const { return nullptr; }
bool Action::initWithDuration(float d) { duration_ = d; return true; }
}  // namespace tide
