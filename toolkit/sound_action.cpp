/*
 * Actions that play sounds, drive skeleton animations or change node properties. SoundAction holds
 * the effect id from startWithTarget to stop; the animation actions do their work in update, on
 * the node stored at creation, and the tag and z-order ones in startWithTarget, on the target.
 * Clones are rebuilt from the creation values, so no running state passes to them.
 */
#include "toolkit/sound_action.h"

#include "audio/audio_engine.h"
#include "core/node.h"
#include "skeleton/skeleton_node.h"

// ---- SoundAction ---------------------------------------------------------------------

SoundAction* SoundAction::create(const std::string& file, float seconds, int loop) {
  return tide::makeAutoreleased<SoundAction>(file, seconds, loop);
}

bool SoundAction::init(const std::string& file, float seconds, int loop) {
  if (!initWithDuration(seconds)) return false;
  file_ = file;
  loop_ = loop;
  return true;
}

void SoundAction::startWithTarget(tide::Node* target) {
  ActionInterval::startWithTarget(target);
  // Any non-zero loop value loops the clip. The id is kept because stop needs it to end this very
  // effect.
  id_ = static_cast<unsigned>(tide::AudioEngine::get().playEffect(file_, loop_ != 0, 1.0f, 0.0f,
                                                                  1.0f));
  playing_ = true;
}

void SoundAction::stop() {
  // Guards against a stop before the first start, when id_ is still 0, and against a second stop.
  if (playing_) {
    playing_ = false;
    tide::AudioEngine::get().stopEffect(static_cast<int>(id_));
  }
  ActionInterval::stop();
}

SoundAction* SoundAction::clone() const {
  return create(file_, static_cast<float>(duration_), loop_);
}

SoundAction* SoundAction::reverse() const { return clone(); }

// ---- SetAnimation, AddAnimation ------------------------------------------------------

SetAnimation* SetAnimation::create(tide::SkeletonNode* node, const char* name, bool loop) {
  auto* a = new SetAnimation();
  a->initWithAniamtion(node, name, loop);
  a->autorelease();
  return a;
}

bool SetAnimation::initWithAniamtion(tide::SkeletonNode* node, const char* name, bool loop) {
  initWithDuration(0);
  node_ = node;
  // A std::string must not be built from a null pointer, so null becomes an empty name.
  name_ = name ? name : "";
  loop_ = loop;
  return true;
}

void SetAnimation::startWithTarget(tide::Node* target) { ActionInstant::startWithTarget(target); }

void SetAnimation::update(float) {
  if (node_) node_->setAnimation(0, name_, loop_);
}

// The clone shares the node pointer, so the node must outlive the clone as well.
SetAnimation* SetAnimation::clone() const { return create(node_, name_.c_str(), loop_); }

AddAnimation* AddAnimation::create(tide::SkeletonNode* node, const char* name, bool loop) {
  auto* a = new AddAnimation();
  a->initWithAniamtion(node, name, loop);
  a->autorelease();
  return a;
}

bool AddAnimation::initWithAniamtion(tide::SkeletonNode* node, const char* name, bool loop) {
  return SetAnimation::initWithAniamtion(node, name, loop);
}

void AddAnimation::update(float) {
  if (node_) node_->addAnimation(0, name_, loop_);
}

// Overridden so that the copy queues too; the inherited clone would make a SetAnimation.
AddAnimation* AddAnimation::clone() const { return create(node_, name_.c_str(), loop_); }

// ---- TagChange, ZorderGlobal, ZorderLocal -------------------------------------------

TagChange* TagChange::create(const unsigned int& value) {
  return tide::makeAutoreleased<TagChange>(value);
}

bool TagChange::init(const unsigned int& value) {
  initWithDuration(0);
  value_ = value;
  return true;
}

void TagChange::startWithTarget(tide::Node* target) {
  ActionInstant::startWithTarget(target);
  // The cast brings a negative tag back: -1 given as a 32-bit unsigned is 4294967295 and becomes
  // -1 again.
  if (target) target->setTag(static_cast<int>(value_));
}

TagChange* TagChange::clone() const { return create(value_); }

ZorderGlobal* ZorderGlobal::create(const unsigned int& value) {
  return tide::makeAutoreleased<ZorderGlobal>(value);
}

bool ZorderGlobal::init(const unsigned int& value) {
  initWithDuration(0);
  value_ = value;
  return true;
}

void ZorderGlobal::startWithTarget(tide::Node* target) {
  ActionInstant::startWithTarget(target);
  // A float holds every whole number only up to 16777216, so 16777217 would tie with it. No
  // negative order can result.
  if (target) target->setGlobalZOrder(static_cast<float>(value_));
}

ZorderGlobal* ZorderGlobal::clone() const { return create(value_); }

ZorderLocal* ZorderLocal::create(const unsigned int& value) {
  return tide::makeAutoreleased<ZorderLocal>(value);
}

bool ZorderLocal::init(const unsigned int& value) {
  initWithDuration(0);
  value_ = value;
  return true;
}

void ZorderLocal::startWithTarget(tide::Node* target) {
  ActionInstant::startWithTarget(target);
  // Unlike the global order, a value given as -1 arrives as -1, through the cast to int.
  if (target) target->setLocalZOrder(static_cast<int>(value_));
}

ZorderLocal* ZorderLocal::clone() const { return create(value_); }
