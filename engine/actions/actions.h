#pragma once
// Placeholder: replaced by the full action set.
#include <functional>
#include <initializer_list>

#include "actions/action.h"

namespace tide {
class FadeIn : public Action {
 public:
  static FadeIn* create(float) { return nullptr; }
  Action* clone() const override { return nullptr; }
};
class FadeOut : public Action {
 public:
  static FadeOut* create(float) { return nullptr; }
  Action* clone() const override { return nullptr; }
};
class CallFunc : public Action {
 public:
  static CallFunc* create(std::function<void()>) { return nullptr; }
  Action* clone() const override { return nullptr; }
};
class Sequence : public Action {
 public:
  static Sequence* create(std::initializer_list<Action*>) { return nullptr; }
  Action* clone() const override { return nullptr; }
};
}  // namespace tide
