#include "gfx/particles.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "core/log.h"
#include "core/random.h"
#include "core/trace.h"
#include "gfx/image.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "store/files.h"
#include "store/plist.h"

namespace tide {

namespace {

constexpr float kDegToRad = float(M_PI / 180.0);

// value ± var, from the platform's own random source (never the game's).
float vary(float value, float var) {
  return var == 0 ? value : value + var * PlatformRandom::get().symmetric();
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool readBlend(const PlistValue& v, BlendFactor& out, std::string& why, const char* key) {
  if (v.isNull()) return true;
  static const std::map<std::string, BlendFactor> names = {
      {"zero", BlendFactor::Zero},
      {"one", BlendFactor::One},
      {"src-alpha", BlendFactor::SrcAlpha},
      {"one-minus-src-alpha", BlendFactor::OneMinusSrcAlpha},
      {"dst-alpha", BlendFactor::DstAlpha},
      {"one-minus-dst-alpha", BlendFactor::OneMinusDstAlpha},
  };
  auto it = names.find(v.asString());
  if (v.kind() != PlistValue::Kind::String || it == names.end()) {
    why = std::string(key) + " \"" + v.asString() + "\" is not a blend factor";
    return false;
  }
  out = it->second;
  return true;
}

// The range a number may take. A value outside it (infinities included) is
// clamped to it, and NaN counts as 0, so no file can ask for billions of
// particles, endless emission loops or sizes that overflow the drawing.
struct Cap {
  const char* key;
  double low, high;
};
constexpr double kMaxParticles = 10000;
constexpr double kMaxRate = 10000;     // particles a second
constexpr double kMaxSeconds = 1e6;    // life and duration
constexpr double kMaxLength = 1e4;     // sizes, radii, source spread
constexpr double kMaxMotion = 1e5;     // speeds and accelerations
constexpr double kMaxDegrees = 36000;  // angles, spins, turns a second
constexpr Cap kCaps[] = {
    {"maxParticles", 0, kMaxParticles},
    {"rate", 0, kMaxRate},
    {"duration", -1, kMaxSeconds},
    {"life", 0, kMaxSeconds},
    {"lifeVar", -kMaxSeconds, kMaxSeconds},
    {"angle", -kMaxDegrees, kMaxDegrees},
    {"angleVar", -kMaxDegrees, kMaxDegrees},
    {"speed", -kMaxMotion, kMaxMotion},
    {"speedVar", -kMaxMotion, kMaxMotion},
    {"gravityX", -kMaxMotion, kMaxMotion},
    {"gravityY", -kMaxMotion, kMaxMotion},
    {"radialAccel", -kMaxMotion, kMaxMotion},
    {"radialAccelVar", -kMaxMotion, kMaxMotion},
    {"tangentialAccel", -kMaxMotion, kMaxMotion},
    {"tangentialAccelVar", -kMaxMotion, kMaxMotion},
    {"startSize", 0, kMaxLength},
    {"startSizeVar", -kMaxLength, kMaxLength},
    {"endSize", 0, kMaxLength},
    {"endSizeVar", -kMaxLength, kMaxLength},
    {"startSpin", -kMaxDegrees, kMaxDegrees},
    {"startSpinVar", -kMaxDegrees, kMaxDegrees},
    {"endSpin", -kMaxDegrees, kMaxDegrees},
    {"endSpinVar", -kMaxDegrees, kMaxDegrees},
    {"sourceVarX", -kMaxLength, kMaxLength},
    {"sourceVarY", -kMaxLength, kMaxLength},
    {"startRadius", 0, kMaxLength},
    {"startRadiusVar", -kMaxLength, kMaxLength},
    {"endRadius", 0, kMaxLength},
    {"endRadiusVar", -kMaxLength, kMaxLength},
    {"rotatePerSecond", -kMaxDegrees, kMaxDegrees},
    {"rotatePerSecondVar", -kMaxDegrees, kMaxDegrees},
};

const Cap& capFor(const char* key) {
  for (const Cap& cap : kCaps)
    if (std::strcmp(cap.key, key) == 0) return cap;
  static const Cap none{"", -HUGE_VAL, HUGE_VAL};
  return none;
}

// The fewest digits that read back as the value (a log line quotes the file's number).
std::string shortest(double v) {
  char buf[32];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

// The value within its cap; a value that had to change is noted.
double capped(const Cap& cap, double v, std::vector<std::string>* clamped) {
  const double kept = std::isnan(v) ? 0.0 : std::clamp(v, cap.low, cap.high);
  if (!(kept == v) && clamped)
    clamped->push_back(std::string(cap.key) + " " + shortest(v) + " is outside " +
                       shortest(cap.low) + ".." + shortest(cap.high) + "; using " + shortest(kept));
  return kept;
}

// Colours run 0..1 and their variances -1..1, each component kept within that.
bool readColor(const PlistValue& v, Color4F& out, std::string& why, const char* key,
               std::vector<std::string>* clamped) {
  if (v.isNull()) return true;
  if (v.kind() != PlistValue::Kind::Array || v.size() != 4) {
    why = std::string(key) + " is not an array of 4 numbers";
    return false;
  }
  const bool variance = std::strstr(key, "Var") != nullptr;
  const std::string name = std::string(key) + "[";
  float c[4];
  for (std::size_t i = 0; i < 4; ++i) {
    if (!v[i].isNumber()) {
      why = std::string(key) + " is not an array of 4 numbers";
      return false;
    }
    const std::string component = name + std::to_string(i) + "]";
    const Cap cap{component.c_str(), variance ? -1.0 : 0.0, 1.0};
    c[i] = float(capped(cap, v[i].asDouble(), clamped));
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace

bool readParticleConfig(const PlistValue& root, ParticleConfig& c, std::string& why,
                        std::vector<std::string>* clamped) {
  if (root.kind() != PlistValue::Kind::Dict) {
    why = "the root is not a dict";
    return false;
  }
  c = ParticleConfig{};
  // Numbers: absent keys are 0; a present key must hold a number, kept within its cap.
  bool ok = true;
  auto number = [&](const char* key, double& out) {
    const PlistValue& v = root[key];
    if (v.isNull()) return false;
    if (!v.isNumber()) {
      if (ok) why = std::string(key) + " is not a number";
      ok = false;
      return false;
    }
    out = v.asDouble();
    return true;
  };
  auto num = [&](const char* key, float& out) {
    double v = 0;
    if (number(key, v)) out = float(capped(capFor(key), v, clamped));
  };

  std::string kind = root["kind"].asString("gravity");
  if (kind == "gravity") c.kind = ParticleConfig::Kind::Gravity;
  else if (kind == "radius") c.kind = ParticleConfig::Kind::Radius;
  else {
    why = "kind \"" + kind + "\" is neither gravity nor radius";
    return false;
  }
  std::string pt = root["positionType"].asString("free");
  if (pt == "free") c.positionType = ParticleConfig::PositionType::Free;
  else if (pt == "relative") c.positionType = ParticleConfig::PositionType::Relative;
  else if (pt == "grouped") c.positionType = ParticleConfig::PositionType::Grouped;
  else {
    why = "positionType \"" + pt + "\" is not free, relative or grouped";
    return false;
  }

  double maxParticles = 0;
  if (number("maxParticles", maxParticles) && maxParticles < 0) {
    why = "maxParticles is negative";
    return false;
  }
  c.maxParticles = int(capped(capFor("maxParticles"), maxParticles, clamped));
  num("duration", c.duration);
  num("life", c.life);
  num("lifeVar", c.lifeVar);
  num("angle", c.angle);
  num("angleVar", c.angleVar);
  num("speed", c.speed);
  num("speedVar", c.speedVar);
  num("gravityX", c.gravity.x);
  num("gravityY", c.gravity.y);
  num("radialAccel", c.radialAccel);
  num("radialAccelVar", c.radialAccelVar);
  num("tangentialAccel", c.tangentialAccel);
  num("tangentialAccelVar", c.tangentialAccelVar);
  num("startSize", c.startSize);
  num("startSizeVar", c.startSizeVar);
  num("endSize", c.endSize);
  num("endSizeVar", c.endSizeVar);
  num("startSpin", c.startSpin);
  num("startSpinVar", c.startSpinVar);
  num("endSpin", c.endSpin);
  num("endSpinVar", c.endSpinVar);
  num("sourceVarX", c.sourceVar.x);
  num("sourceVarY", c.sourceVar.y);
  num("startRadius", c.startRadius);
  num("startRadiusVar", c.startRadiusVar);
  num("endRadius", c.endRadius);
  num("endRadiusVar", c.endRadiusVar);
  num("rotatePerSecond", c.rotatePerSecond);
  num("rotatePerSecondVar", c.rotatePerSecondVar);
  if (root.has("rate")) num("rate", c.rate);
  else if (c.life > 0) c.rate = float(std::min(double(c.maxParticles) / c.life, kMaxRate));
  if (!ok) return false;

  if (!readColor(root["startColor"], c.startColor, why, "startColor", clamped) ||
      !readColor(root["startColorVar"], c.startColorVar, why, "startColorVar", clamped) ||
      !readColor(root["endColor"], c.endColor, why, "endColor", clamped) ||
      !readColor(root["endColorVar"], c.endColorVar, why, "endColorVar", clamped) ||
      !readBlend(root["blendSrc"], c.blend.src, why, "blendSrc") ||
      !readBlend(root["blendDst"], c.blend.dst, why, "blendDst"))
    return false;

  c.texture = root["texture"].asString();
  const PlistValue& data = root["textureData"];
  if (!data.isNull() && data.kind() != PlistValue::Kind::Data) {
    why = "textureData is not data";
    return false;
  }
  c.textureData = data.asData();
  return true;
}

// ---- the system -----------------------------------------------------------------------

namespace {

// A stamp is trusted only once the file is older than this when looked at: a
// file replaced within one tick of the file system's clock (two seconds on the
// coarsest ones) by one of the same size keeps its stamp, so a younger file is
// compared by its bytes.
constexpr std::chrono::seconds kStampSettles{2};

// What a file gave when it was last read: its bytes, the key set read from
// them and its embedded picture decoded, so a system made again from an
// unchanged file is neither read, parsed nor decoded (a game may make a burst
// per move event). Unchanged: the same stamp as at the last reading when that
// stamp was already settled; else the same bytes. Only files that loaded whole are
// kept: a broken one is read, and reported, every time.
struct LoadedFile {
  std::string bytes;
  ParticleConfig config;
  std::vector<uint8_t> rgba;  // the embedded picture, when there is one
  int width = 0, height = 0;
  std::optional<Files::Stamp> stamp;
  bool settled = false;  // the stamp alone tells whether the file changed
};

std::map<std::string, LoadedFile>& loadedFiles() {
  static std::map<std::string, LoadedFile> files;
  return files;
}

std::size_t& fileReadCount() {
  static std::size_t reads = 0;
  return reads;
}

std::optional<std::string> readBytes(const std::string& name) {
  std::optional<std::string> bytes = Files::get().readFile(name);
  if (bytes) ++fileReadCount();
  return bytes;
}

// Reads and checks the file; null (with the reason) when it does not load. A
// file whose embedded picture does not decode is not kept: it comes back in
// `uncached`, without the picture, and the system reports the picture itself.
const LoadedFile* loadFile(const std::string& name, std::string& why, LoadedFile& uncached) {
  // The clock is read before the stamp: a write after this look gives a
  // younger stamp than a settled one.
  const auto now = std::chrono::system_clock::now();
  const std::optional<Files::Stamp> stamp = Files::get().stampFor(name);
  auto found = loadedFiles().find(name);
  if (found != loadedFiles().end() && found->second.settled && stamp &&
      found->second.stamp == stamp)
    return &found->second;
  std::optional<std::string> bytes = readBytes(name);
  if (!bytes) {
    if (found != loadedFiles().end()) loadedFiles().erase(found);
    why = "file not found";
    return nullptr;
  }
  const bool settled = stamp && now - stamp->modified >= kStampSettles;
  if (found != loadedFiles().end() && found->second.bytes == *bytes) {
    found->second.stamp = stamp;
    found->second.settled = settled;
    return &found->second;
  }
  loadedFiles().erase(name);
  LoadedFile f;
  auto root = parsePlist(*bytes, &why);
  std::vector<std::string> clamped;
  if (!root || !readParticleConfig(*root, f.config, why, &clamped)) return nullptr;
  for (const std::string& what : clamped)
    logLine("particles", "ParticleSystem: \"" + name + "\": " + what);
  if (!f.config.textureData.empty()) {
    Image img;
    if (!img.initWithImageData(f.config.textureData.data(), f.config.textureData.size())) {
      uncached = std::move(f);
      return &uncached;
    }
    f.width = img.getWidth();
    f.height = img.getHeight();
    f.rgba.assign(img.getData(), img.getData() + std::size_t(f.width) * f.height * 4);
  }
  f.bytes = std::move(*bytes);
  f.stamp = stamp;
  f.settled = settled;
  return &(loadedFiles()[name] = std::move(f));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  std::string why;
  LoadedFile uncached;
  const LoadedFile* f = loadFile(plistFile, why, uncached);
  if (!f) {
    logLine("particles", "ParticleSystem: cannot load \"" + plistFile + "\": " + why);
    noteFailure("broken particle file " + plistFile);
  }
  auto* p = new ParticleSystem();
  Image picture;
  const bool hasPicture = f && !f->rgba.empty() &&
                          picture.initWithRGBAData(f->rgba.data(), f->width, f->height);
  p->initWithConfig(f ? f->config : ParticleConfig{}, plistFile, hasPicture ? &picture : nullptr);
  if (!f) p->emitting_ = false;
  p->autorelease();
  return p;
}

std::size_t ParticleSystem::fileReads() { return fileReadCount(); }

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                 const std::string& name) {
  auto* p = new ParticleSystem();
  p->initWithConfig(config, name);
  p->autorelease();
  return p;
}

ParticleSystem::~ParticleSystem() { setTexture(nullptr); }

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& name,
                                    const Image* picture) {
  Node::init();
  file_ = name;
  config_ = config;
  particles_.reserve(std::size_t(std::max(config_.maxParticles, 0)));
  emitting_ = config_.maxParticles > 0;
  loadTexture(picture);
  TraceRecord("particles").str("op", "create").str("file", file_).emit();
  return true;
}

void ParticleSystem::setTexture(Texture2D* t) {
  assignRetained(texture_, t);
}

// The picture: embedded PNG bytes first, else the named file through the cache.
// Without one, particles draw as flat squares of their colour.
void ParticleSystem::loadTexture(const Image* decoded) {
  if (!config_.textureData.empty()) {
    Image img;
    auto* t = new Texture2D();
    const bool ok =
        decoded ? t->initWithImage(decoded)
                : img.initWithImageData(config_.textureData.data(), config_.textureData.size()) &&
                      t->initWithImage(&img);
    if (ok) {
      t->setSourceName(file_ + " (embedded)");
      setTexture(t);
    } else {
      logLine("particles", "ParticleSystem: \"" + file_ + "\": its embedded picture does not decode");
      noteFailure("broken particle picture in " + file_);
    }
    t->release();
    return;
  }
  if (!config_.texture.empty()) setTexture(TextureCache::get().addImage(config_.texture));
}

void ParticleSystem::stopSystem() {
  emitting_ = false;
  TraceRecord("particles").str("op", "stop").str("file", file_).emit();
}

void ParticleSystem::resetSystem() {
  particles_.clear();
  elapsed_ = 0;
  emitCounter_ = 0;
  emitting_ = config_.maxParticles > 0;
  TraceRecord("particles")
      .str("op", "restart")
      .str("file", file_)
      .num("x", position_.x)
      .num("y", position_.y)
      .emit();
}

void ParticleSystem::emitOne() {
  const ParticleConfig& c = config_;
  Particle p;
  p.timeToLive = vary(c.life, c.lifeVar);
  if (p.timeToLive <= 0) return;
  p.origin = position_;
  p.base = {c.sourceVar.x * PlatformRandom::get().symmetric(),
            c.sourceVar.y * PlatformRandom::get().symmetric()};
  p.pos = p.base;

  Color4F s{clamp01(vary(c.startColor.r, c.startColorVar.r)),
            clamp01(vary(c.startColor.g, c.startColorVar.g)),
            clamp01(vary(c.startColor.b, c.startColorVar.b)),
            clamp01(vary(c.startColor.a, c.startColorVar.a))};
  Color4F e{clamp01(vary(c.endColor.r, c.endColorVar.r)),
            clamp01(vary(c.endColor.g, c.endColorVar.g)),
            clamp01(vary(c.endColor.b, c.endColorVar.b)),
            clamp01(vary(c.endColor.a, c.endColorVar.a))};
  float life = p.timeToLive;
  p.color = s;
  p.deltaColor = {(e.r - s.r) / life, (e.g - s.g) / life, (e.b - s.b) / life,
                  (e.a - s.a) / life};
  p.size = std::max(0.0f, vary(c.startSize, c.startSizeVar));
  p.deltaSize = (std::max(0.0f, vary(c.endSize, c.endSizeVar)) - p.size) / life;
  p.rotation = vary(c.startSpin, c.startSpinVar);
  p.deltaRotation = (vary(c.endSpin, c.endSpinVar) - p.rotation) / life;

  float a = vary(c.angle, c.angleVar) * kDegToRad;
  if (c.kind == ParticleConfig::Kind::Gravity) {
    float speed = vary(c.speed, c.speedVar);
    p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
    p.radialAccel = vary(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVar);
  } else {
    p.angle = a;
    p.radius = std::max(0.0f, vary(c.startRadius, c.startRadiusVar));
    p.deltaRadius = (std::max(0.0f, vary(c.endRadius, c.endRadiusVar)) - p.radius) / life;
    p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVar) * kDegToRad;
    p.pos = p.base + Vec2(std::cos(a), std::sin(a)) * p.radius;
  }
  particles_.push_back(p);
}

void ParticleSystem::advanceAnimation(float dt) {
  // Live particles first, so that deaths make room for this frame's emission;
  // a new particle starts moving in the frame after its emission.
  const bool radius = config_.kind == ParticleConfig::Kind::Radius;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 1e-6f) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (radius) {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      p.pos = p.base + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    } else {
      Vec2 radial;
      float len = std::hypot(p.pos.x, p.pos.y);
      if (len > 0) radial = p.pos * (1.0f / len);
      Vec2 tangential(-radial.y, radial.x);
      Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
      p.dir += accel * dt;
      p.pos += p.dir * dt;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }

  if (emitting_) {
    if (config_.rate > 0) {
      float interval = 1.0f / config_.rate;
      emitCounter_ += dt;
      while (int(particles_.size()) < config_.maxParticles && emitCounter_ >= interval - 1e-6f) {
        emitOne();
        emitCounter_ -= interval;
      }
      // A full system does not bank emissions for later.
      if (int(particles_.size()) >= config_.maxParticles) emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    if (config_.duration >= 0 && elapsed_ >= config_.duration - 1e-6f) emitting_ = false;
  }
}

// Free particles stay where they were emitted in the parent's space: the
// emitter's move since then is taken back out, through the inverse of the
// node's linear part. Relative and grouped particles move with the emitter.
std::vector<Vec2> ParticleSystem::particlePositions() const {
  std::vector<Vec2> out;
  Affine m = getNodeToParentTransform();
  bool free = config_.positionType == ParticleConfig::PositionType::Free;
  out.reserve(particles_.size());
  for (const Particle& p : particles_) {
    Vec2 q = m.apply(p.pos);
    if (free) q -= position_ - p.origin;
    out.push_back(q);
  }
  return out;
}

void ParticleSystem::draw(RenderContext& ctx, const DrawState& self) {
  if (particles_.empty()) return;
  Affine m = getNodeToParentTransform();
  if (!m.invertible() || !self.world.invertible()) return;  // scale 0 hides the system
  Affine linInv = Affine{m.a, m.b, m.c, m.d, 0, 0}.inverse();
  bool free = config_.positionType == ParticleConfig::PositionType::Free;

  vertices_.clear();
  indices_.clear();
  vertices_.reserve(particles_.size() * 4);
  indices_.reserve(particles_.size() * 6);
  const float tint[3] = {self.color.r / 255.0f, self.color.g / 255.0f, self.color.b / 255.0f};
  const float alpha = self.opacity / 255.0f;
  auto byte = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
  for (const Particle& p : particles_) {
    Vec2 centre = p.pos;
    if (free) centre -= linInv.apply(position_ - p.origin);
    float h = p.size / 2;
    Affine q = self.world * Affine::translation(centre.x, centre.y) * Affine::rotationCW(p.rotation);
    Color4B col{byte(p.color.r * tint[0]), byte(p.color.g * tint[1]), byte(p.color.b * tint[2]),
                byte(p.color.a * alpha)};
    int base = int(vertices_.size());
    // Texture rows run top-down: the quad's top edge samples v = 0.
    vertices_.push_back({q.apply({-h, -h}), col, 0, 1});
    vertices_.push_back({q.apply({h, -h}), col, 1, 1});
    vertices_.push_back({q.apply({h, h}), col, 1, 0});
    vertices_.push_back({q.apply({-h, h}), col, 0, 0});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  ctx.drawTriangles(texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                    int(indices_.size()), config_.blend);
}

}  // namespace tide
