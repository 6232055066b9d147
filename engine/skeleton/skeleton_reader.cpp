// The skeleton JSON reader. Every field is checked; the first problem found
// becomes the error and nothing is kept.
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/log.h"
#include "skeleton/skeleton_data.h"
#include "store/files.h"

namespace tide {

using nlohmann::json;

namespace {

// Carries the reason from any depth of the reader up to SkeletonData::parse, which catches it and
// hands the text to its caller.
struct ReadError {
  std::string what;
};

// Never returns, so the code after a failed check can rely on what was checked.
[[noreturn]] void fail(const std::string& what) { throw ReadError{what}; }

// An explicit null counts as a missing key, so "x": null takes the default and "parent": null
// makes a root bone.
const json* member(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// Accepts integers and fractions alike. The range is checked on the double, before it is narrowed
// to float and before any scale is applied.
float number(const json& v, const std::string& where) {
  if (!v.is_number()) fail(where + " is not a number");
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e9) fail(where + " is out of range");
  return float(d);
}

float numberOr(const json& obj, const char* key, float fallback, const std::string& where) {
  const json* v = member(obj, key);
  return v ? number(*v, where + "." + key) : fallback;
}

// The string stays inside the JSON document, so the reference lasts only as long as the parsed
// root; names that are kept are copied into the data.
const std::string& text(const json& v, const std::string& where) {
  if (!v.is_string()) fail(where + " is not a string");
  return v.get_ref<const std::string&>();
}

const std::string& requiredText(const json& obj, const char* key, const std::string& where) {
  const json* v = member(obj, key);
  if (!v) fail(where + " has no \"" + key + "\"");
  return text(*v, where + "." + key);
}

const json& requiredArray(const json& obj, const char* key, const std::string& where) {
  const json* v = member(obj, key);
  if (!v || !v->is_array()) fail(where + " has no array \"" + key + "\"");
  return *v;
}

// Null means the key is absent. A value of another type is an error, so a mistyped section is not
// silently skipped.
const json* optionalArray(const json& obj, const char* key, const std::string& where) {
  const json* v = member(obj, key);
  if (v && !v->is_array()) fail(where + "." + key + " is not an array");
  return v;
}

void requireObject(const json& v, const std::string& where) {
  if (!v.is_object()) fail(where + " is not an object");
}

}  // namespace

// Fills a newly made SkeletonData from the JSON root in one read call. A failure throws and leaves
// the data partly filled, so the caller must discard it.
class SkeletonReader {
 public:
  SkeletonReader(SkeletonData& d, Atlas* atlas, float scale) : d_(d), atlas_(atlas), scale_(scale) {}

  // The order matters: slots name bones, attachments name slots, and animations name all three.
  // The slots array is visited twice because a slot's setup attachment can be resolved only after
  // the attachments are read.
  void read(const json& root) {
    requireObject(root, "the file");
    if (const json* n = member(root, "name")) d_.name_ = text(*n, "name");
    readBones(requiredArray(root, "bones", "the file"));
    readSlots(requiredArray(root, "slots", "the file"));
    if (const json* a = optionalArray(root, "attachments", "the file")) readAttachments(*a);
    resolveSetupAttachments(requiredArray(root, "slots", "the file"));
    if (const json* a = optionalArray(root, "animations", "the file")) readAnimations(*a);
  }

 private:
  void readBones(const json& bones) {
    for (std::size_t i = 0; i < bones.size(); ++i) {
      const json& b = bones[i];
      std::string where = "bones[" + std::to_string(i) + "]";
      requireObject(b, where);
      BoneData bd;
      bd.name = requiredText(b, "name", where);
      if (d_.boneIndex_.count(bd.name)) fail("duplicate bone \"" + bd.name + "\"");
      if (d_.bones_.size() >= SkeletonLimits::kBones)
        fail("more than " + std::to_string(SkeletonLimits::kBones) + " bones");
      if (const json* p = member(b, "parent")) {
        const std::string& parent = text(*p, where + ".parent");
        // Only bones already read are in the index, so a parent's index is smaller than its
        // child's, and neither a cycle nor a bone that is its own parent can get through. With
        // "root" listed before "arm", the arm gets parent 0; listed the other way round, the file
        // fails.
        auto it = d_.boneIndex_.find(parent);
        if (it == d_.boneIndex_.end())
          fail("bone \"" + bd.name + "\": parent \"" + parent + "\" is not an earlier bone");
        bd.parent = it->second;
      }
      // The load scale applies to positions only: at scale 0.5 an x of 40 becomes 20, while
      // rotation and the bone's own scales stay as written.
      bd.x = numberOr(b, "x", 0, where) * scale_;
      bd.y = numberOr(b, "y", 0, where) * scale_;
      bd.rotation = numberOr(b, "rotation", 0, where);
      bd.scaleX = numberOr(b, "scaleX", 1, where);
      bd.scaleY = numberOr(b, "scaleY", 1, where);
      // Indexed before the push, while the vector's size is still this bone's position and its
      // name has not been moved away.
      d_.boneIndex_.emplace(bd.name, int(d_.bones_.size()));
      d_.bones_.push_back(std::move(bd));
    }
  }

  // Each element adds exactly one slot or the read fails, so a slot's index equals its place in
  // the array. resolveSetupAttachments depends on that. A slot without a color keeps the default
  // of Color4B.
  void readSlots(const json& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const json& s = slots[i];
      std::string where = "slots[" + std::to_string(i) + "]";
      requireObject(s, where);
      SlotData sd;
      sd.name = requiredText(s, "name", where);
      if (d_.slotIndex_.count(sd.name)) fail("duplicate slot \"" + sd.name + "\"");
      if (d_.slots_.size() >= SkeletonLimits::kSlots)
        fail("more than " + std::to_string(SkeletonLimits::kSlots) + " slots");
      const std::string& bone = requiredText(s, "bone", where);
      sd.bone = d_.findBone(bone);
      if (sd.bone < 0) fail("slot \"" + sd.name + "\": no bone \"" + bone + "\"");
      if (const json* c = member(s, "color")) {
        if (!c->is_array() || c->size() != 4) fail(where + ".color is not 4 numbers");
        uint8_t ch[4];
        for (int k = 0; k < 4; ++k) {
          float v = number((*c)[k], where + ".color");
          if (v < 0 || v > 255) fail(where + ".color is outside 0..255");
          // Rounds to nearest, halves up, so 127.5 becomes 128. The range check above ensures that
          // the result fits a byte.
          ch[k] = uint8_t(std::lround(v));
        }
        sd.color = {ch[0], ch[1], ch[2], ch[3]};
      }
      d_.slotIndex_.emplace(sd.name, int(d_.slots_.size()));
      d_.slots_.push_back(std::move(sd));
    }
    // Both per-slot lists are sized even when the file has no attachments, because later code
    // indexes them by slot number.
    d_.attachments_.resize(d_.slots_.size());
    d_.attachmentIndex_.resize(d_.slots_.size());
  }

  // Names need to be unique only within a slot, so two slots may each have an attachment of the
  // same name.
  void readAttachments(const json& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& a = list[i];
      std::string where = "attachments[" + std::to_string(i) + "]";
      requireObject(a, where);
      const std::string& slotName = requiredText(a, "slot", where);
      int slot = d_.findSlot(slotName);
      if (slot < 0) fail(where + ": no slot \"" + slotName + "\"");
      const std::string& name = requiredText(a, "name", where);
      if (d_.findAttachment(slot, name))
        fail("slot \"" + slotName + "\": duplicate attachment \"" + name + "\"");
      if (d_.attachmentCount_ >= SkeletonLimits::kAttachments)
        fail("more than " + std::to_string(SkeletonLimits::kAttachments) + " attachments");
      const json* regionName = member(a, "region");
      // Without a "region" the attachment's own name is looked up in the atlas.
      const std::string& region = regionName ? text(*regionName, where + ".region") : name;
      const AtlasRegion* r = atlas_ ? atlas_->findRegion(region) : nullptr;
      if (!r) fail("attachment \"" + name + "\": no region \"" + region + "\" in the atlas");
      RegionPlacement p;
      p.x = numberOr(a, "x", 0, where) * scale_;
      p.y = numberOr(a, "y", 0, where) * scale_;
      p.rotation = numberOr(a, "rotation", 0, where);
      p.scaleX = numberOr(a, "scaleX", 1, where);
      p.scaleY = numberOr(a, "scaleY", 1, where);
      // The default size is the region's size before trimming, and it is scaled like a written
      // one: an original width of 100 at scale 0.5 gives 50.
      p.width = numberOr(a, "width", float(r->originalWidth), where) * scale_;
      p.height = numberOr(a, "height", float(r->originalHeight), where) * scale_;
      // Created only after every check on this entry has passed, so a failure cannot strand it.
      // The per-slot list holds the reference that the destructor releases; the index, the slots
      // and the timelines only borrow the pointer.
      auto* ra = new RegionAttachment(name, *r, p);
      d_.attachments_[std::size_t(slot)].push_back(ra);
      d_.attachmentIndex_[std::size_t(slot)].emplace(name, ra);
      ++d_.attachmentCount_;
    }
  }

  // A slot that names no attachment, or null, shows nothing in the setup pose. The elements were
  // already checked to be objects by readSlots.
  void resolveSetupAttachments(const json& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const json* a = member(slots[i], "attachment");
      if (!a) continue;
      const std::string& name = text(*a, "slots[" + std::to_string(i) + "].attachment");
      SlotData& sd = d_.slots_[i];
      sd.attachment = d_.findAttachment(int(i), name);
      if (!sd.attachment) fail("slot \"" + sd.name + "\": no attachment \"" + name + "\"");
    }
  }

  // Collects the first element of each key and proves that each key is a non-empty array; the
  // callers check the full length. Equal times are allowed, so 0, 0.5, 0.5, 1 passes while 0, 0.5,
  // 0.4 fails.
  static std::vector<float> keyTimes(const json& keys, const std::string& where) {
    std::vector<float> times;
    times.reserve(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const json& key = keys[k];
      if (!key.is_array() || key.empty()) fail(where + ": key " + std::to_string(k) + " is not an array");
      float t = number(key[0], where + ": key time");
      if (t < 0 || (!times.empty() && t < times.back()))
        fail(where + ": key times must be non-negative and in order");
      times.push_back(t);
    }
    return times;
  }

  void readAnimations(const json& list) {
    d_.animations_.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& a = list[i];
      std::string where = "animations[" + std::to_string(i) + "]";
      requireObject(a, where);
      Animation anim;
      anim.name = requiredText(a, "name", where);
      if (d_.animationIndex_.count(anim.name)) fail("duplicate animation \"" + anim.name + "\"");
      where = "animation \"" + anim.name + "\"";
      float lastKey = 0;
      const json& timelines = requiredArray(a, "timelines", where);
      for (std::size_t t = 0; t < timelines.size(); ++t) {
        const json& tl = timelines[t];
        std::string tw = where + " timeline " + std::to_string(t);
        requireObject(tl, tw);
        const std::string& property = requiredText(tl, "property", tw);
        const json& keys = requiredArray(tl, "keys", tw);
        std::vector<float> times = keyTimes(keys, tw);
        if (times.empty()) fail(tw + " has no keys");
        // Times are in order, so the last is the timeline's largest. Timelines ending at 0.8 and
        // 1.2 seconds give a lastKey of 1.2, the duration used when the file states none.
        lastKey = std::max(lastKey, times.back());
        if (property == "attachment") {
          AttachmentTimeline at;
          const std::string& slot = requiredText(tl, "slot", tw);
          at.slot = d_.findSlot(slot);
          if (at.slot < 0) fail(tw + ": no slot \"" + slot + "\"");
          at.attachments.reserve(keys.size());
          // Adds one entry per key, null included, so attachments and times stay parallel.
          for (const json& key : keys) {
            if (key.size() != 2) fail(tw + ": attachment keys are [time, name or null]");
            if (key[1].is_null()) {
              at.attachments.push_back(nullptr);
              continue;
            }
            const std::string& name = text(key[1], tw + ": attachment name");
            RegionAttachment* ra = d_.findAttachment(at.slot, name);
            if (!ra) fail(tw + ": no attachment \"" + name + "\" in slot \"" + slot + "\"");
            at.attachments.push_back(ra);
          }
          at.times = std::move(times);
          anim.slots.push_back(std::move(at));
          continue;
        }
        BoneTimeline bt;
        // Values per key: two for translate and scale, one for rotate. A key is its time followed
        // by that many numbers.
        std::size_t width = 2;
        if (property == "rotate") {
          bt.property = BoneTimeline::Property::Rotate;
          width = 1;
        } else if (property == "translate") {
          bt.property = BoneTimeline::Property::Translate;
        } else if (property == "scale") {
          bt.property = BoneTimeline::Property::Scale;
        } else {
          fail(tw + ": unknown property \"" + property + "\"");
        }
        const std::string& bone = requiredText(tl, "bone", tw);
        bt.bone = d_.findBone(bone);
        if (bt.bone < 0) fail(tw + ": no bone \"" + bone + "\"");
        if (const json* c = member(tl, "curve")) {
          const std::string& curve = text(*c, tw + ".curve");
          if (curve == "stepped") bt.curve = Curve::Stepped;
          else if (curve != "linear") fail(tw + ": unknown curve \"" + curve + "\"");
        }
        // Only translate values are lengths, so only they take the load scale. At scale 2 the key
        // [0.5, 10, 20] keeps its time of 0.5 and stores 20 and 40.
        float unit = bt.property == BoneTimeline::Property::Translate ? scale_ : 1.0f;
        bt.values.reserve(keys.size() * width);
        for (const json& key : keys) {
          if (key.size() != width + 1) fail(tw + ": keys of " + property + " have the wrong length");
          // Values lie flat, so those of key k start at k * width.
          for (std::size_t k = 1; k <= width; ++k) bt.values.push_back(number(key[k], tw) * unit);
        }
        bt.times = std::move(times);
        anim.bones.push_back(std::move(bt));
      }
      // A written duration wins even when it is shorter or longer than the last key. An animation
      // with no timelines and no duration lasts 0 seconds.
      anim.duration = numberOr(a, "duration", lastKey, where);
      if (anim.duration < 0) fail(where + " has a negative duration");
      d_.animationIndex_.emplace(anim.name, int(d_.animations_.size()));
      d_.animations_.push_back(std::move(anim));
    }
  }

  // The data and atlas are borrowed; parse keeps both alive while the reader runs.
  SkeletonData& d_;
  Atlas* atlas_;
  float scale_;
};

// Also cleans up after a failed read, when the lists hold just the attachments made so far. The
// atlas is released last because attachment regions point to its pages.
SkeletonData::~SkeletonData() {
  for (auto& list : attachments_)
    for (RegionAttachment* a : list) a->release();
  if (atlas_) atlas_->release();
}

int SkeletonData::findBone(std::string_view name) const {
  auto it = boneIndex_.find(name);
  return it == boneIndex_.end() ? -1 : it->second;
}

int SkeletonData::findSlot(std::string_view name) const {
  auto it = slotIndex_.find(name);
  return it == slotIndex_.end() ? -1 : it->second;
}

// The result points into this data's own list, so it must not be used after the data is gone.
const Animation* SkeletonData::findAnimation(std::string_view name) const {
  auto it = animationIndex_.find(name);
  return it == animationIndex_.end() ? nullptr : &animations_[std::size_t(it->second)];
}

// A slot out of range gives null, so the -1 of a failed findSlot can be passed straight in.
RegionAttachment* SkeletonData::findAttachment(int slot, std::string_view name) const {
  if (slot < 0 || std::size_t(slot) >= attachmentIndex_.size()) return nullptr;
  const auto& index = attachmentIndex_[std::size_t(slot)];
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

// Checks the scale, then the size, then the syntax, and only then the contents, so oversized text
// is never parsed. The caller may pass a null error to ignore the reason.
SkeletonData* SkeletonData::parse(std::string_view text, Atlas* atlas, float scale,
                                  std::string* error) {
  // The finite test is needed as well: NaN is neither less than nor equal to 0 and would pass the
  // comparison alone.
  if (!std::isfinite(scale) || scale <= 0) {
    if (error) *error = "the scale must be positive";
    return nullptr;
  }
  if (text.size() > SkeletonLimits::kSkeletonFileBytes) {
    if (error)
      *error = "the file is larger than the limit of " +
               std::to_string(SkeletonLimits::kSkeletonFileBytes) + " bytes";
    return nullptr;
  }
  // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value.
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    if (error) *error = "not valid JSON";
    return nullptr;
  }
  auto* data = new SkeletonData;
  if (atlas) {
    // Retained before reading, so the destructor's release is balanced whether the read succeeds
    // or fails.
    atlas->retain();
    data->atlas_ = atlas;
  }
  try {
    SkeletonReader(*data, atlas, scale).read(root);
  } catch (const ReadError& e) {
    if (error) *error = e.what;
    // Drops the only reference, which destroys the partly filled data along with its attachments
    // and its hold on the atlas.
    data->release();
    return nullptr;
  }
  return data;
}

// A null atlas, an unreadable file and bad contents all leave data null and meet in one failure
// path, with the reason logged last.
SkeletonData* SkeletonData::create(const std::string& file, Atlas* atlas, float scale) {
  std::string error;
  SkeletonData* data = nullptr;
  std::optional<std::string> text;
  if (!atlas)
    error = "no atlas";
  else
    text = readSkeletonFile(Files::get().fullPathFor(file), SkeletonLimits::kSkeletonFileBytes, error);
  if (text) data = parse(*text, atlas, scale, &error);
  if (!data) {
    logLine("skeleton", "Error reading skeleton data file.");
    logLine("skeleton", file);
    logLine("skeleton", error);
    if (atlas) noteFailure("skeleton " + file);  // a missing atlas was counted already
    return nullptr;
  }
  // Set here because parse sees only the text. The name is the one the caller asked for, not the
  // resolved path.
  data->file_ = file;
  data->autorelease();
  return data;
}

}  // namespace tide
