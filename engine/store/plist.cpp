/*
 * Reads XML property lists into trees of PlistValue and answers lookups on them. parsePlist() lets
 * tinyxml2 parse the text, then hands the value element to Reader, which recurses through the
 * elements and builds each value with the static factories; the first error ends the read with a
 * message. PlistDict::createWithFile() fetches the bytes and passes them to createWithData(),
 * which goes through the same parser and insists on a dict at the root. Lookups and conversions
 * report no errors: they fall back to a shared null value, an empty container or the caller's
 * default.
 */
#include "store/plist.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/log.h"
#include "store/files.h"

namespace tide {

namespace {

// The target of failed lookups. It is static because operator[] returns a reference, and looking
// further into it gives the same null again.
const PlistValue& nullValue() {
  static const PlistValue v;
  return v;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
  while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be one decimal number: " +42 " gives 42, while "42px" stops at the p
// and fails. from_chars takes neither blanks nor a plus sign, so both are stripped first. A number
// beyond 64 bits fails too.
bool parseInt(std::string_view s, int64_t& v) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseReal(std::string_view s, double& v) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Both tests count: "1.5x" converts but stops short of the end, and "1e999" is read to its end
  // but reports out of range.
  if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return true;
  // Spelled-out infinities.
  if (s == "infinity") return v = HUGE_VAL, true;
  if (s == "-infinity") return v = -HUGE_VAL, true;
  return false;
}

// Collects 6 bits per character and emits a byte once 8 are there. "TWE=" holds 19, 22 and 4: the
// first two make 1238, giving byte 77 with 4 bits (6) left; the third makes 388, giving 97 with 2
// bits left.
bool decodeBase64(std::string_view in, std::vector<uint8_t>& out) {
  out.clear();
  // Four characters carry three bytes; padding and white space only make the result shorter.
  out.reserve(in.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0, pad = 0;
  for (unsigned char c : in) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=') {
      ++pad;
      continue;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      continue;
    } else {
      return false;
    }
    if (pad) return false;  // data after padding
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(uint8_t(acc >> bits));
      // Drops the bits already emitted, so the accumulator never holds more than 12 bits and
      // cannot overflow.
      acc &= (1u << bits) - 1;
    }
  }
  // Leftover bits must be the zero fill of a short final group.
  return pad <= 2 && bits < 6;
}

// Walks the element tree for one document. read() returns false at the first failure and its
// callers return at once, leaving the message in `error`.
struct Reader {
  std::string error;
  // Bounds the recursion, and with it the stack a nested document can use. The root is depth 0, so
  // 65 levels pass.
  static constexpr int kMaxDepth = 64;

  // The result is false in every case, so a caller can report and leave in one statement.
  bool fail(const tinyxml2::XMLElement* e, const std::string& what) {
    error = what;
    if (e) error += tide::format(" (line %d)", e->GetLineNum());
    return false;
  }

  // GetText() gives null for an element like <string/>, which counts as empty text. The view
  // points into the XML document's memory, so values that outlive it need a copy.
  static std::string_view text(const tinyxml2::XMLElement* e) {
    const char* t = e->GetText();
    return t ? std::string_view(t) : std::string_view();
  }

  // Elements with text only: no child elements.
  bool leaf(const tinyxml2::XMLElement* e) {
    if (e->FirstChildElement()) return fail(e, std::string("unexpected element inside <") + e->Name() + ">");
    return true;
  }

  // Recurses for dict and array children. `out` is assigned only once the element has been read in
  // full.
  bool read(const tinyxml2::XMLElement* e, PlistValue& out, int depth) {
    if (depth > kMaxDepth) return fail(e, "nested too deeply");
    std::string_view name = e->Name();
    if (name == "dict") {
      PlistValue::Dict d;
      // Each round consumes two siblings, a <key> and the value after it.
      for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (std::string_view(c->Name()) != "key") return fail(c, "expected <key> in <dict>");
        if (!leaf(c)) return false;
        std::string key(text(c));
        auto* v = c->NextSiblingElement();
        if (!v) return fail(c, "key \"" + key + "\" has no value");
        PlistValue value;
        if (!read(v, value, depth + 1)) return false;
        // Equal keys are all kept; the lookup decides which one counts.
        d.emplace_back(std::move(key), std::move(value));
        // Steps onto the value, so that the loop's own advance lands on the next key.
        c = v;
      }
      out = PlistValue::dict(std::move(d));
    } else if (name == "array") {
      PlistValue::Array a;
      for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        PlistValue value;
        if (!read(c, value, depth + 1)) return false;
        a.push_back(std::move(value));
      }
      out = PlistValue::array(std::move(a));
    } else if (name == "string") {
      if (!leaf(e)) return false;
      out = PlistValue::string(std::string(text(e)));
    } else if (name == "integer") {
      int64_t i;
      if (!leaf(e)) return false;
      if (!parseInt(text(e), i)) return fail(e, "bad <integer> \"" + std::string(text(e)) + "\"");
      out = PlistValue::integer(i);
    } else if (name == "real") {
      double d;
      if (!leaf(e)) return false;
      if (!parseReal(text(e), d)) return fail(e, "bad <real> \"" + std::string(text(e)) + "\"");
      out = PlistValue::real(d);
    } else if (name == "true" || name == "false") {
      if (!leaf(e) || !trim(text(e)).empty()) return fail(e, "<" + std::string(name) + "/> holds text");
      out = PlistValue::boolean(name == "true");
    } else if (name == "data") {
      std::vector<uint8_t> bytes;
      if (!leaf(e)) return false;
      if (!decodeBase64(text(e), bytes)) return fail(e, "bad base64 in <data>");
      out = PlistValue::data(std::move(bytes));
    } else {
      return fail(e, "unknown element <" + std::string(name) + ">");
    }
    return true;
  }
};

}  // namespace

// Like the factories below, sets the kind and the one member that belongs to it. The accessors
// choose the member by kind_, so the two must agree.
PlistValue PlistValue::boolean(bool b) {
  PlistValue v;
  v.kind_ = Kind::Bool;
  v.b_ = b;
  return v;
}
PlistValue PlistValue::integer(int64_t i) {
  PlistValue v;
  v.kind_ = Kind::Integer;
  v.i_ = i;
  return v;
}
PlistValue PlistValue::real(double d) {
  PlistValue v;
  v.kind_ = Kind::Real;
  v.d_ = d;
  return v;
}
PlistValue PlistValue::string(std::string s) {
  PlistValue v;
  v.kind_ = Kind::String;
  v.s_ = std::move(s);
  return v;
}
PlistValue PlistValue::data(std::vector<uint8_t> bytes) {
  PlistValue v;
  v.kind_ = Kind::Data;
  v.bytes_ = std::move(bytes);
  return v;
}
PlistValue PlistValue::array(Array a) {
  PlistValue v;
  v.kind_ = Kind::Array;
  // Copies of the value share this vector. kind_ Array goes with a non-null array_, which is why
  // the accessors dereference it unchecked; the same holds for dict_.
  v.array_ = std::make_shared<Array>(std::move(a));
  return v;
}
PlistValue PlistValue::dict(Dict d) {
  PlistValue v;
  v.kind_ = Kind::Dict;
  v.dict_ = std::make_shared<Dict>(std::move(d));
  // Up to 16 entries are scanned; from 17 on a hash index is built.
  if (v.dict_->size() > 16) {
    auto index = std::make_shared<std::unordered_map<std::string_view, std::size_t>>();
    index->reserve(v.dict_->size());
    // The index keys are views into the strings of *dict_, so that vector must already be in its
    // final place and must not change afterwards. A later equal key overwrites the earlier
    // position, so the last one wins.
    for (std::size_t i = 0; i < v.dict_->size(); ++i) (*index)[(*v.dict_)[i].first] = i;
    v.index_ = std::move(index);
  }
  return v;
}

const PlistValue& PlistValue::operator[](std::string_view key) const {
  if (kind_ != Kind::Dict) return nullValue();
  if (index_) {
    auto it = index_->find(key);
    return it == index_->end() ? nullValue() : (*dict_)[it->second].second;
  }
  // Backwards, so the last of equal keys is found first, as with the index.
  for (auto it = dict_->rbegin(); it != dict_->rend(); ++it)
    if (it->first == key) return it->second;
  return nullValue();
}

const PlistValue& PlistValue::operator[](std::size_t index) const {
  if (kind_ != Kind::Array || index >= array_->size()) return nullValue();
  return (*array_)[index];
}

// Equal keys in a dict are counted separately.
std::size_t PlistValue::size() const {
  if (kind_ == Kind::Array) return array_->size();
  if (kind_ == Kind::Dict) return dict_->size();
  return 0;
}

// Reader never produces a null value, so for a parsed dict null means the key is absent.
bool PlistValue::has(std::string_view key) const { return !(*this)[key].isNull(); }

bool PlistValue::asBool(bool def) const {
  switch (kind_) {
    case Kind::Bool: return b_;
    case Kind::Integer: return i_ != 0;
    case Kind::Real: return d_ != 0;
    case Kind::String: {
      if (s_ == "true") return true;
      if (s_ == "false") return false;
      double d;
      // Any number counts, so "0" is false and "0.5" is true; "yes" gives the default.
      return parseReal(s_, d) ? d != 0 : def;
    }
    default: return def;
  }
}

int64_t PlistValue::asInt(int64_t def) const {
  switch (kind_) {
    case Kind::Bool: return b_ ? 1 : 0;
    case Kind::Integer: return i_;
    case Kind::Real:
      // Written as a negation so that NaN, which fails every comparison, also gives the default.
      // The bounds lie just inside the 64-bit range, beyond which the cast would be undefined.
      if (!(d_ > -9.2e18 && d_ < 9.2e18)) return def;
      return int64_t(d_);
    case Kind::String: {
      int64_t i;
      // Whole numbers are tried first to keep all their digits: 9007199254740993 would lose its
      // last one through a double. Other reals are cut toward zero, "2.9" to 2.
      if (parseInt(s_, i)) return i;
      double d;
      if (parseReal(s_, d) && d > -9.2e18 && d < 9.2e18) return int64_t(d);
      return def;
    }
    default: return def;
  }
}

double PlistValue::asDouble(double def) const {
  switch (kind_) {
    case Kind::Bool: return b_ ? 1 : 0;
    case Kind::Integer: return double(i_);
    case Kind::Real: return d_;
    case Kind::String: {
      double d;
      return parseReal(s_, d) ? d : def;
    }
    default: return def;
  }
}

std::string PlistValue::asString(const std::string& def) const {
  char buf[64];
  switch (kind_) {
    case Kind::String: return s_;
    case Kind::Integer: return std::to_string(i_);
    case Kind::Real: {
      // Writes the shortest text that reads back as the same double, so 0.1 gives "0.1". It adds
      // no terminating zero; the end comes from r.ptr.
      auto r = std::to_chars(buf, buf + sizeof buf, d_);
      return std::string(buf, r.ptr);
    }
    case Kind::Bool: return b_ ? "true" : "false";
    default: return def;
  }
}

// The reference is to this value's own bytes or to a shared empty vector, so it must not be kept
// longer than the value.
const std::vector<uint8_t>& PlistValue::asData() const {
  static const std::vector<uint8_t> empty;
  return kind_ == Kind::Data ? bytes_ : empty;
}

const PlistValue::Array& PlistValue::asArray() const {
  static const Array empty;
  return kind_ == Kind::Array ? *array_ : empty;
}

const PlistValue::Dict& PlistValue::asDict() const {
  static const Dict empty;
  return kind_ == Kind::Dict ? *dict_ : empty;
}

std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error) {
  // Checked before the parser builds its tree. Exactly kMaxPlistBytes is still accepted.
  if (xml.size() > kMaxPlistBytes) {
    if (error) *error = tide::format("larger than the limit of %zu bytes", kMaxPlistBytes);
    return std::nullopt;
  }
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    if (error) *error = tide::format("not XML: %s (line %d)", doc.ErrorName(), doc.ErrorLineNum());
    return std::nullopt;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  Reader reader;
  // The <plist> wrapper is optional: a bare <dict> as the root element is read directly.
  if (root && std::string_view(root->Name()) == "plist") {
    root = root->FirstChildElement();
    if (!root) {
      if (error) *error = "empty <plist>";
      return std::nullopt;
    }
    if (root->NextSiblingElement()) {
      if (error) *error = tide::format("more than one value in <plist> (line %d)", root->NextSiblingElement()->GetLineNum());
      return std::nullopt;
    }
  }
  // Reached when the XML parses but has no element, for instance only a declaration.
  if (!root) {
    if (error) *error = "no root element";
    return std::nullopt;
  }
  PlistValue value;
  if (!reader.read(root, value, 0)) {
    if (error) *error = reader.error;
    return std::nullopt;
  }
  return value;
}

PlistDict* PlistDict::createWithFile(const std::string& name) {
  // A file past the limit is judged by its size, before it is read.
  std::error_code ec;
  const std::string path = Files::get().fullPathFor(name);
  // On failure file_size() returns the largest possible number, which passes the comparison, so
  // `ec` is tested after the call. Such a file goes on to readFile().
  if (!path.empty() && std::filesystem::file_size(path, ec) > kMaxPlistBytes && !ec) {
    log("plist", "property list %s is malformed: larger than the limit of %zu bytes", name.c_str(),
        kMaxPlistBytes);
    return nullptr;
  }
  auto bytes = Files::get().readFile(name);
  if (!bytes) {
    log("plist", "property list %s not found", name.c_str());
    return nullptr;
  }
  return createWithData(*bytes, name);
}

PlistDict* PlistDict::createWithData(std::string_view xml, const std::string& name) {
  std::string error;
  auto value = parsePlist(xml, &error);
  if (!value) {
    log("plist", "property list %s is malformed: %s", name.c_str(), error.c_str());
    return nullptr;
  }
  if (value->kind() != PlistValue::Kind::Dict) {
    log("plist", "property list %s is malformed: its root is not a dict", name.c_str());
    return nullptr;
  }
  auto* d = new PlistDict();
  d->root_ = std::move(*value);
  // The pool owns the object from here; a caller that keeps it must retain it.
  d->autorelease();
  return d;
}

}  // namespace tide
