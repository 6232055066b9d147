#pragma once
// Behaviour the levels share: the praise and wrong-pick voices, attention
// pulses, character reactions and expressions, the drag-to-target carry, the
// particle helpers and the level-complete burst.
#include <cstddef>

#include "core/types.h"

namespace tide {
class Node;
class ParticleSystem;
class Ref;
class SkeletonNode;
}  // namespace tide

namespace levelkit {

// Plays one effect clip once at pitch 1, pan 0, gain 1; its effect id (0 when
// it cannot play).
int playClip(const char* file);

// The tag of the node that sent a menu callback; 0 when the sender is no node.
int tagOf(tide::Ref* sender);

// Plays one of the clips: one draw v from the game's random source picks
// clips[v % count]; a null entry is a silent draw. Nothing (and no draw) for an
// empty list.
void playOneOf(const char* const* clips, std::size_t count);
template <std::size_t N>
void playOneOf(const char* const (&clips)[N]) {
  playOneOf(clips, N);
}
// PraiseVoice: the praise clip of one draw, as playOneOf.
void PraiseVoice(const char* const* clips, std::size_t count);

// An attention pulse: scaled to `factor` of `scale` over 0.3 s, then back to
// `scale` over 0.3 s.
void pulseOnce(tide::Node* node, float scale, float factor = 0.85f);
// A round-robin pulse: each call pulses nodes[step] once and moves `step` on to
// the next node, wrapping after the last.
void pulseNext(tide::Node* const* nodes, int count, int& step, float scale,
               float factor = 0.85f);

// A character's reaction: setup pose, tracks cleared, `name` set on track 1.
void giveAnimation(tide::SkeletonNode* character, const char* name, bool loop);
// The same without the setup pose, which would drop swapped slot pictures.
void react(tide::SkeletonNode* character, const char* name, bool loop);
// An expression: `oneShot` queued once on track 1 (none when null), then the
// looping `idleLoop`.
void queueExpression(tide::SkeletonNode* character, const char* oneShot, const char* idleLoop);

// DragToTarget's carry: the carried sprite is drawn at the finger plus the
// offset, above the other task objects (local z `z`).
void carry(tide::Node* sprite, tide::Vec2 finger, tide::Vec2 offset, int z = 10);

// Scale x = the x design factor, y = the y design factor.
void setDesignScale(tide::Node* node);

// A particle system from `file` at design scale, added to `parent` at `z`; it
// stays in the scene. Null (logged by the engine) when the file does not load.
tide::ParticleSystem* addParticles(tide::Node* parent, const char* file, tide::Vec2 at, int z);
// The burst form: the same, but the system leaves its parent once it has
// finished (no emission, no live particle), unless the level still holds it
// (a retain of its own beyond the parent's).
tide::ParticleSystem* addBurst(tide::Node* parent, const char* file, tide::Vec2 at, int z);

// LevelCompleteBurst in its in-level form: "PARTICLE 1.mp3" and
// "PhaseCompleteParticle.plist" at `at`, at `z`. Other effects go on.
tide::ParticleSystem* LevelCompleteBurst(tide::Node* parent, tide::Vec2 at, int z = 10000);

}  // namespace levelkit
