#pragma once
// Small actions for action sequences: a sound clip that lasts exactly the
// action's duration, and instant actions that set or queue a skeleton
// animation, or change the target's tag or z-orders.
#include <string>

#include "actions/action.h"

namespace tide {
class Node;
class SkeletonNode;
}  // namespace tide

// The clip starts with the action (each repetition inside a repeat starts a new
// one) and is stopped when the action ends, also when it is stopped early.
class SoundAction : public tide::ActionInterval {
 public:
  static SoundAction* create(const std::string& file, float seconds, int loop);
  bool init(const std::string& file, float seconds, int loop);

  void startWithTarget(tide::Node* target) override;
  void stop() override;
  SoundAction* clone() const override;
  // A sound has no reverse: the same clip, duration and loop flag.
  SoundAction* reverse() const override;
  const char* kindName() const override { return "SoundAction"; }

  const std::string& getFileName() const { return file_; }
  // The effect id of the last start (0 before the first).
  unsigned getID() const { return id_; }
  // The loop flag.
  int getIDD() const { return loop_; }

 private:
  std::string file_;
  unsigned id_ = 0;
  int loop_ = 0;
  bool playing_ = false;
};

// Sets an animation on track 0 of a skeleton node fixed at creation (not
// retained: it must outlive the action); the node the action runs on plays no
// part.
class SetAnimation : public tide::ActionInstant {
 public:
  static SetAnimation* create(tide::SkeletonNode* node, const char* name, bool loop);
  bool initWithAniamtion(tide::SkeletonNode* node, const char* name, bool loop);
  void startWithTarget(tide::Node* target) override;
  void update(float t) override;
  SetAnimation* clone() const override;
  const char* kindName() const override { return "SetAnimation"; }

 protected:
  tide::SkeletonNode* node_ = nullptr;
  std::string name_;
  bool loop_ = false;
};

// Queues an animation on track 0 with delay 0.
class AddAnimation : public SetAnimation {
 public:
  static AddAnimation* create(tide::SkeletonNode* node, const char* name, bool loop);
  bool initWithAniamtion(tide::SkeletonNode* node, const char* name, bool loop);
  void update(float t) override;
  AddAnimation* clone() const override;
  const char* kindName() const override { return "AddAnimation"; }
};

// The target's tag = the value, when the action starts.
class TagChange : public tide::ActionInstant {
 public:
  static TagChange* create(const unsigned int& value);
  bool init(const unsigned int& value);
  void startWithTarget(tide::Node* target) override;
  TagChange* clone() const override;
  const unsigned int& getFileName() const { return value_; }
  const char* kindName() const override { return "TagChange"; }

 private:
  unsigned int value_ = 0;
};

// The target's global z-order = the value, when the action starts.
class ZorderGlobal : public tide::ActionInstant {
 public:
  static ZorderGlobal* create(const unsigned int& value);
  bool init(const unsigned int& value);
  void startWithTarget(tide::Node* target) override;
  ZorderGlobal* clone() const override;
  const unsigned int& getFileName() const { return value_; }
  const char* kindName() const override { return "ZorderGlobal"; }

 private:
  unsigned int value_ = 0;
};

// The target's local z-order = the value, when the action starts.
class ZorderLocal : public tide::ActionInstant {
 public:
  static ZorderLocal* create(const unsigned int& value);
  bool init(const unsigned int& value);
  void startWithTarget(tide::Node* target) override;
  ZorderLocal* clone() const override;
  const unsigned int& getFileName() const { return value_; }
  const char* kindName() const override { return "ZorderLocal"; }

 private:
  unsigned int value_ = 0;
};
