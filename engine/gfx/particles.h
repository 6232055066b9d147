#pragma once
// Particle systems read from property lists (the key set is in docs/assets.md).
// A system is a node: it emits from its own origin, in its own space, so its
// position, scale, rotation and parent all act on the emission, and its
// particles draw through its node transform.
#include <string>
#include <vector>

#include "core/node.h"
#include "gfx/render_context.h"

namespace tide {

class Image;
class PlistValue;
class Texture2D;

struct ParticleConfig {
  enum class Kind { Gravity, Radius };
  enum class PositionType { Free, Relative, Grouped };

  Kind kind = Kind::Gravity;
  int maxParticles = 0;
  float rate = 0;         // per second
  float duration = 0;     // seconds; -1 endless
  float life = 0, lifeVar = 0;
  float angle = 0, angleVar = 0;  // degrees, 0 = +x, counter-clockwise
  float speed = 0, speedVar = 0;
  Vec2 gravity;
  float radialAccel = 0, radialAccelVar = 0;
  float tangentialAccel = 0, tangentialAccelVar = 0;
  float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
  Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees, clockwise
  Vec2 sourceVar;
  BlendFunc blend = kBlendAlpha;
  PositionType positionType = PositionType::Free;
  // radius kind
  float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
  float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees, counter-clockwise
  // the picture: a file name, or PNG bytes embedded in the file
  std::string texture;
  std::vector<uint8_t> textureData;
};

// Reads the key set from a plist root. False, with the reason, when the root is
// not a dict or a value is not one the key set allows. Numbers are kept within
// caps (at most 10,000 particles and 10,000 a second, finite lives, sizes and
// speeds); each value that had to be clamped is described in `clamped`.
bool readParticleConfig(const PlistValue& root, ParticleConfig& out, std::string& why,
                        std::vector<std::string>* clamped = nullptr);

class ParticleSystem : public Node {
 public:
  // A broken or missing file logs its name, counts as a strict-mode failure and
  // gives an empty system (no particles, inactive). Autoreleased.
  static ParticleSystem* create(const std::string& plistFile);
  // How many times create() has read a file's bytes: a system made again from
  // an unchanged file reads none (tests, benchmarks).
  static std::size_t fileReads();
  static ParticleSystem* createWithConfig(const ParticleConfig& config,
                                          const std::string& name = std::string());
  ~ParticleSystem() override;
  const char* typeName() const override { return "ParticleSystem"; }

  const std::string& getFile() const { return file_; }
  const ParticleConfig& getConfig() const { return config_; }
  // Emitting, or particles still alive. A finished system stays in the tree.
  bool isActive() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  std::size_t getParticleCount() const { return particles_.size(); }
  ParticleConfig::PositionType getPositionType() const { return config_.positionType; }
  void setPositionType(ParticleConfig::PositionType t) { config_.positionType = t; }
  float getElapsed() const { return elapsed_; }

  // Stops emitting; live particles finish their lives.
  void stopSystem();
  // Kills the live particles and emits again from time 0 at the current position.
  void resetSystem();

  Texture2D* getTexture() const { return texture_; }
  void setTexture(Texture2D* t);
  const BlendFunc& getBlendFunc() const { return config_.blend; }
  void setBlendFunc(const BlendFunc& b) { config_.blend = b; }

  // Where each live particle is drawn, in the parent's space (tests, queries).
  std::vector<Vec2> particlePositions() const;

  bool wantsAnimationStep() const override { return true; }
  void advanceAnimation(float dt) override;
  void draw(RenderContext& ctx, const DrawState& self) override;

 private:
  struct Particle {
    Vec2 pos;     // in the system's space, from its origin
    Vec2 base;    // source offset (radius kind)
    Vec2 origin;  // the system's position in the parent's space at emission
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
  };

  // `picture`: the embedded picture already decoded (null: decode it here).
  bool initWithConfig(const ParticleConfig& config, const std::string& name,
                      const Image* picture = nullptr);
  void emitOne();
  void loadTexture(const Image* decoded);

  std::string file_;
  ParticleConfig config_;
  std::vector<Particle> particles_;
  Texture2D* texture_ = nullptr;
  bool emitting_ = false;
  float elapsed_ = 0;
  float emitCounter_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace tide
