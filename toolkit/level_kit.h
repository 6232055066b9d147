#pragma once
// Behaviour the levels share: the praise voice, character reactions and
// expressions, the drag-to-target carry, and the level-complete burst.
#include <cstddef>

#include "core/types.h"

namespace tide {
class Node;
class ParticleSystem;
class SkeletonNode;
}  // namespace tide

namespace levelkit {

// Plays one effect clip once at pitch 1, pan 0, gain 1.
void playClip(const char* file);

// PraiseVoice: draws one value from the game's random source and plays
// clips[value & (count - 1)]; count is a power of two and a null entry is a
// silent draw.
void PraiseVoice(const char* const* clips, std::size_t count);

// A character's reaction: setup pose, tracks cleared, `name` set on track 1.
void giveAnimation(tide::SkeletonNode* character, const char* name, bool loop);
// An expression: `oneShot` queued once on track 1 (none when null), then the
// looping `idleLoop`.
void queueExpression(tide::SkeletonNode* character, const char* oneShot, const char* idleLoop);

// DragToTarget's carry: the carried sprite is drawn at the finger plus the
// offset, above the other task objects (local z 10).
void carry(tide::Node* sprite, tide::Vec2 finger, tide::Vec2 offset);

// Scale x = the x design factor, y = the y design factor.
void setDesignScale(tide::Node* node);

// A particle system from `file` at design scale, added to `parent` at `z`; it
// stays in the scene. Null (logged by the engine) when the file does not load.
tide::ParticleSystem* addParticles(tide::Node* parent, const char* file, tide::Vec2 at, int z);

// LevelCompleteBurst in its in-level form: "PARTICLE 1.mp3" and
// "PhaseCompleteParticle.plist" at `at`, z 10000. Other effects go on.
tide::ParticleSystem* LevelCompleteBurst(tide::Node* parent, tide::Vec2 at);

}  // namespace levelkit
