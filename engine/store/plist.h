#pragma once
// XML property lists: dict, array, string, integer, real, true/false and data
// (base64). A file reads into a tree of PlistValue; PlistDict holds a file's
// root dictionary as a retainable object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

#include "core/ref.h"

namespace tide {

class PlistValue {
 public:
  enum class Kind { Null, Bool, Integer, Real, String, Data, Array, Dict };
  using Array = std::vector<PlistValue>;
  // Keys in file order; lookup takes the last of equal keys.
  using Dict = std::vector<std::pair<std::string, PlistValue>>;

  PlistValue() = default;
  static PlistValue boolean(bool b);
  static PlistValue integer(int64_t i);
  static PlistValue real(double d);
  static PlistValue string(std::string s);
  static PlistValue data(std::vector<uint8_t> bytes);
  static PlistValue array(Array a);
  static PlistValue dict(Dict d);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }

  // Lookup by key in a dict, by index in an array; a shared null value when
  // there is no such entry (so lookups chain: v["startColor"][2]).
  const PlistValue& operator[](std::string_view key) const;
  const PlistValue& operator[](std::size_t index) const;
  // Entries of an array or a dict; 0 otherwise.
  std::size_t size() const;
  bool has(std::string_view key) const;

  // Conversions: integer, real and bool into each other; a string holding a
  // whole number into a number. Anything else gives `def`.
  bool asBool(bool def = false) const;
  int64_t asInt(int64_t def = 0) const;
  double asDouble(double def = 0.0) const;
  // A string's text, or a number's decimal text.
  std::string asString(const std::string& def = std::string()) const;
  const std::vector<uint8_t>& asData() const;  // empty unless Data
  const Array& asArray() const;                 // empty unless Array
  const Dict& asDict() const;                   // empty unless Dict

 private:
  Kind kind_ = Kind::Null;
  bool b_ = false;
  int64_t i_ = 0;
  double d_ = 0;
  std::string s_;
  std::vector<uint8_t> bytes_;
  // Children live behind a pointer so a value stays small.
  std::shared_ptr<Array> array_;
  std::shared_ptr<Dict> dict_;
  // A large dict's keys (the last of equal keys), so lookups stay constant time.
  std::shared_ptr<const std::unordered_map<std::string_view, std::size_t>> index_;
};

// Reads a property list document. Nothing (and `error` set) when it is
// malformed. The root may be any value.
// The largest property list read (8 MB): a larger one is malformed.
inline constexpr std::size_t kMaxPlistBytes = 8u << 20;
std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error = nullptr);

class PlistDict : public Ref {
 public:
  // Autoreleased. Null for a missing file, a malformed one or one whose root is
  // not a dict, each with a log line naming the file. The name goes through the
  // search paths.
  static PlistDict* createWithFile(const std::string& name);
  // The same on bytes already read; `name` is used in log lines.
  static PlistDict* createWithData(std::string_view xml, const std::string& name);

  const PlistValue& root() const { return root_; }
  const PlistValue& operator[](std::string_view key) const { return root_[key]; }
  bool has(std::string_view key) const { return root_.has(key); }
  std::size_t size() const { return root_.size(); }

 private:
  PlistValue root_;
};

}  // namespace tide
