/*
 * Turns manifest text into a flat list of entries. loadManifestFile reads a file and passes its
 * text to parseManifest, which splits each line into tokens, has parseLine check them and fill a
 * template, and then adds an entry for each new name the line gives. Faults are collected as
 * messages in the Manifest instead of stopping the work, so callers must test for them at the end.
 * Several files may be loaded into the same Manifest, and repeated names are compared across them.
 * checkFamilies comes last, because a family may be spread over files.
 */
#include "manifest.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace packgen {

namespace {

const char* const kShapes[] = {"plain", "iris", "hand", "ring", "white", "lineart", "ground", "nozzle",
                               "arrow-down", "arrow-left", "arrow-right", "arrow-up"};
const char* const kTones[] = {"beep", "click", "pop", "sparkle", "noise", "whoosh", "clap", "bubble", "thud"};
// The two style lists also decide the duration rule in parseLine: a burst style needs a duration
// in seconds, while an endless one is fixed at -1.
const char* const kBurstStyles[] = {"burst", "ring", "splash", "fire"};
const char* const kEndlessStyles[] = {"sky", "spray", "sparks", "trail", "bubbles"};

template <std::size_t N>
bool oneOf(const std::string& value, const char* const (&list)[N]) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* s) { return value == s; });
}

// The size test comes first: without it the subtraction would wrap round for a short name and
// substr would throw.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into tokens: blanks separate, "..." keeps blanks (also as the
// value of key="..."), and a token starting with '#' ends the line.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // Only a '#' at the start of a token begins a comment, so colour=#ff0000 keeps its value.
    if (i >= line.size() || line[i] == '#') break;
    Token tok;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      // Quoted text is joined to whatever touches it: words="Good day" becomes one token,
      // words=Good day, without the quotes.
      if (line[i] == '"') {
        std::size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) {
          error = "unterminated quote";
          return false;
        }
        tok.text.append(line.substr(i + 1, close - i - 1));
        tok.quoted = true;
        i = close + 1;
      } else {
        tok.text.push_back(line[i++]);
      }
    }
    out.push_back(std::move(tok));
  }
  return true;
}

// The whole text must be a number: "12" passes, while "12px", "+12", an empty text and a value too
// large for int fail. from_chars may have written to out even so; use it only after true.
bool toInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool toDouble(const std::string& s, double& out) {
  // strtod stops at once on an empty text, which would look like having read all of it.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

bool kindFromName(const std::string& s, Kind& kind) {
  static const std::map<std::string, Kind> kinds = {
      {"picture", Kind::Picture}, {"voice", Kind::Voice},       {"effect", Kind::Effect},
      {"music", Kind::Music},     {"particle", Kind::Particle}, {"strings", Kind::Strings},
      {"font", Kind::Font},       {"skeleton", Kind::Skeleton}, {"runtime", Kind::Runtime}};
  auto it = kinds.find(s);
  if (it == kinds.end()) return false;
  kind = it->second;
  return true;
}

const char* extensionFor(Kind kind) {
  switch (kind) {
    case Kind::Picture: return ".png";
    case Kind::Voice:
    case Kind::Effect:
    case Kind::Music: return ".mp3";
    case Kind::Particle:
    case Kind::Strings: return ".plist";
    case Kind::Font: return ".ttf";
    case Kind::Skeleton:
    case Kind::Runtime: return nullptr;
  }
  return nullptr;
}

bool isSound(Kind k) { return k == Kind::Voice || k == Kind::Effect || k == Kind::Music; }

std::string replaceAll(std::string s, std::string_view from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again.
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

// Parses one non-empty line into a template entry and its range. Returns an
// error message, or an empty string.
std::string parseLine(const std::vector<Token>& toks, Entry& e, int& first, int& last, bool& ranged) {
  if (toks.size() < 2) return "expected a quoted name and a kind";
  if (!toks[0].quoted) return "the name must be in double quotes";
  e.pattern = toks[0].text;
  if (e.pattern.empty()) return "empty name";
  if (e.pattern.find('/') != std::string::npos || e.pattern.find('\\') != std::string::npos)
    return "a name is a plain file name, without directories";
  // The kind is the first bare word after the name; attributes may come before it.
  std::size_t kindAt = 1;
  while (kindAt < toks.size() && toks[kindAt].text.find('=') != std::string::npos) ++kindAt;
  // The search stops at the first token without '=', so the flag loop has to come after the kind;
  // before it, it would be taken for the kind and refused.
  if (kindAt == toks.size()) return "no kind given";
  if (!kindFromName(toks[kindAt].text, e.kind)) return "unknown kind '" + toks[kindAt].text + "'";

  bool hasSize = false, hasLength = false, hasDuration = false, hasAt = false;
  for (std::size_t i = 1; i < toks.size(); ++i) {
    if (i == kindAt) continue;
    const std::string& t = toks[i].text;
    std::size_t eq = t.find('=');
    std::string key = t.substr(0, eq);
    std::string value = eq == std::string::npos ? std::string() : t.substr(eq + 1);
    if (eq == std::string::npos) {
      if (t == "loop") {
        e.loop = true;
        continue;
      }
      return "unknown flag '" + t + "'";
    }
    if (key == "range") {
      std::size_t dots = value.find("..");
      if (dots == std::string::npos || !toInt(std::string_view(value).substr(0, dots), first) ||
          !toInt(std::string_view(value).substr(dots + 2), last) || first < 0 || last < first)
        return "range must be A..B with 0 <= A <= B";
      ranged = true;
    } else if (key == "size") {
      std::size_t x = value.find('x');
      if (x == std::string::npos || !toInt(std::string_view(value).substr(0, x), e.width) ||
          !toInt(std::string_view(value).substr(x + 1), e.height) || e.width < 1 || e.height < 1 ||
          e.width > 4096 || e.height > 4096)
        return "size must be WxH, 1..4096 each";
      hasSize = true;
    } else if (key == "family") {
      if (value.empty()) return "empty family";
      e.family = value;
    } else if (key == "shape") {
      if (!oneOf(value, kShapes)) return "unknown shape '" + value + "'";
      e.shape = value;
    } else if (key == "at") {
      std::size_t c = value.find(',');
      if (c == std::string::npos || !toDouble(value.substr(0, c), e.atX) || !toDouble(value.substr(c + 1), e.atY))
        return "at must be X,Y";
      hasAt = true;
    } else if (key == "length") {
      if (!toDouble(value, e.length) || e.length <= 0 || e.length > 600) return "length must be seconds, > 0";
      hasLength = true;
    } else if (key == "words") {
      e.words = value;
    } else if (key == "tone") {
      if (!oneOf(value, kTones)) return "unknown tone '" + value + "'";
      e.tone = value;
    } else if (key == "style") {
      if (!oneOf(value, kBurstStyles) && !oneOf(value, kEndlessStyles)) return "unknown style '" + value + "'";
      e.style = value;
    } else if (key == "duration") {
      // -1 is the one value allowed at or below zero; whether it suits the style is settled in the
      // switch below, once the style is known.
      if (!toDouble(value, e.duration) || (e.duration <= 0 && e.duration != -1))
        return "duration must be seconds > 0, or -1 for endless";
      hasDuration = true;
    } else if (key == "count") {
      // Since 0 is refused here, a count of 0 further down means that none was given.
      if (!toInt(value, e.count) || e.count < 1 || e.count > 10000) return "count must be 1..10000";
    } else if (key == "colour") {
      bool hex = value.size() == 7 && value[0] == '#' &&
                 std::all_of(value.begin() + 1, value.end(), [](char c) { return std::isxdigit((unsigned char)c); });
      if (!hex) return "colour must be #rrggbb";
      e.colour = value;
    } else if (key == "source") {
      e.source = value;
    } else if (key == "key") {
      e.key = value;
    } else {
      return "unknown attribute '" + key + "'";
    }
  }

  // The %d count must agree with the range.
  std::size_t holes = 0;
  // Each '%' must be followed by 'd', so "100%.png" and "%02d.png" are refused. The count then
  // makes sure that a range has one place for its number.
  for (std::size_t p = e.pattern.find('%'); p != std::string::npos; p = e.pattern.find('%', p + 1)) {
    if (p + 1 >= e.pattern.size() || e.pattern[p + 1] != 'd') return "only %d may follow a '%'";
    ++holes;
  }
  if (ranged && holes != 1) return "a range needs exactly one %d in the name";
  if (!ranged && holes != 0) return "a name with %d needs a range";

  // The comparison is case-sensitive, so "Tap.MP3" is refused. parseManifest relies on this check
  // when it cuts four characters off a voice name.
  if (const char* ext = extensionFor(e.kind); ext && !endsWith(e.pattern, ext))
    return std::string("a ") + kindName(e.kind) + " name ends with \"" + ext + "\"";

  // Attributes that belong to one kind only.
  bool picture = e.kind == Kind::Picture, sound = isSound(e.kind), particle = e.kind == Kind::Particle;
  if (!picture && (hasSize || !e.family.empty() || e.shape != "plain" || hasAt))
    return "size, family, shape and at are for pictures";
  if (!sound && (hasLength || e.loop || !e.words.empty() || !e.tone.empty()))
    return "length, loop, words and tone are for sounds";
  if (!particle && (!e.style.empty() || hasDuration || e.count || !e.colour.empty()))
    return "style, duration, count and colour are for particles";
  if (e.kind != Kind::Font && !e.source.empty()) return "source is for fonts";
  if (e.kind != Kind::Strings && !e.key.empty()) return "key is for strings";
  if (e.kind != Kind::Voice && !e.words.empty()) return "words are for voice clips";
  if (e.kind != Kind::Effect && !e.tone.empty()) return "tone is for effects";

  switch (e.kind) {
    case Kind::Picture:
      if (!hasSize) return "a picture needs size=WxH";
      if (e.shape == "nozzle" && !hasAt) return "shape nozzle needs at=X,Y";
      if (hasAt && e.shape != "nozzle") return "at is for shape nozzle";
      break;
    case Kind::Voice:
    case Kind::Effect:
    case Kind::Music:
      if (e.kind == Kind::Music) e.loop = true;  // background tracks always loop
      // Without a length, music gets 12 seconds, any other looping sound 1, a voice clip that does
      // not loop 1.5 and such an effect 0.4.
      if (!hasLength)
        e.length = e.kind == Kind::Music ? 12.0 : e.loop ? 1.0 : e.kind == Kind::Voice ? 1.5 : 0.4;
      if (e.kind == Kind::Effect && e.tone.empty()) e.tone = "beep";
      break;
    case Kind::Particle:
      if (e.style.empty()) return "a particle system needs style=";
      // An endless style may leave the duration out or say -1; both end up as -1. For the other
      // styles -1 is refused just as a missing duration is.
      if (oneOf(e.style, kEndlessStyles)) {
        if (hasDuration && e.duration != -1) return "style " + e.style + " is endless (duration -1)";
        e.duration = -1;
      } else if (!hasDuration || e.duration == -1) {
        return "style " + e.style + " needs a duration in seconds";
      }
      if (!e.count) e.count = 40;
      if (e.colour.empty()) e.colour = "#ffffff";
      break;
    case Kind::Strings:
      if (e.key.empty()) e.key = "Hello";
      break;
    case Kind::Font:
      if (e.source.empty()) return "a font needs source=PATH";
      break;
    case Kind::Skeleton:
      // knownNames adds the extensions itself; a name given as cat.json would come out as
      // cat.json.json.
      if (endsWith(e.pattern, ".json") || endsWith(e.pattern, ".atlas") || endsWith(e.pattern, ".png"))
        return "a skeleton is named by its stem, without extension";
      break;
    case Kind::Runtime:
      break;
  }
  return {};
}

}  // namespace

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Picture: return "picture";
    case Kind::Voice: return "voice";
    case Kind::Effect: return "effect";
    case Kind::Music: return "music";
    case Kind::Particle: return "particle";
    case Kind::Strings: return "strings";
    case Kind::Font: return "font";
    case Kind::Skeleton: return "skeleton";
    case Kind::Runtime: return "runtime";
  }
  return "?";
}

// Joins the attributes that two lines for the same name must share. Name, pattern, index, file and
// line are left out, since they may differ. An attribute added to Entry has to be added here too,
// or parseManifest would drop a conflicting repeat without a message.
std::string Entry::signature() const {
  std::ostringstream s;
  s << kindName(kind) << '|' << width << 'x' << height << '|' << family << '|' << shape << '|' << atX << ',' << atY
    << '|' << length << '|' << loop << '|' << words << '|' << tone << '|' << style << '|' << duration << '|'
    << count << '|' << colour << '|' << source << '|' << key;
  return s.str();
}

const Entry* Manifest::find(std::string_view name) const {
  for (const Entry& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

// Range patterns such as "star %d.png" are included next to the names made from them. A skeleton
// cat counts as cat.json and cat.atlas, not as cat.
std::set<std::string> Manifest::knownNames() const {
  std::set<std::string> names(patterns.begin(), patterns.end());
  for (const Entry& e : entries) {
    if (e.kind == Kind::Skeleton) {
      names.insert(e.name + ".json");
      names.insert(e.name + ".atlas");
    } else {
      names.insert(e.name);
    }
  }
  return names;
}

void parseManifest(std::string_view text, const std::string& fileName, Manifest& into) {
  std::map<std::string, std::size_t> byName;
  // Starts from what earlier files brought, so a name repeated in another file is noticed.
  // Positions are stored because they stay right while entries grows.
  for (std::size_t i = 0; i < into.entries.size(); ++i) byName[into.entries[i].name] = i;

  int lineNo = 0;
  std::size_t pos = 0;
  // pos equal to text.size() still gives a last, empty line; size() + 1 ends the loop. A last line
  // without a newline is therefore read like the others.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    const std::string where = fileName + ":" + std::to_string(lineNo) + ": ";

    std::vector<Token> toks;
    std::string error;
    if (!tokenize(line, toks, error)) {
      into.errors.push_back(where + error);
      continue;
    }
    if (toks.empty()) continue;

    Entry tmpl;
    tmpl.file = fileName;
    tmpl.line = lineNo;
    int first = 0, last = 0;
    bool ranged = false;
    error = parseLine(toks, tmpl, first, last, ranged);
    if (!error.empty()) {
      into.errors.push_back(where + error);
      continue;
    }
    if (ranged) into.patterns.insert(tmpl.pattern);

    // Without a range first and last are both 0, so the body runs once. With range=1..3, "star
    // %d.png" gives star 1.png, star 2.png and star 3.png.
    for (int n = first; n <= last; ++n) {
      Entry e = tmpl;
      e.index = ranged ? n : 0;
      e.name = ranged ? replaceAll(tmpl.pattern, "%d", std::to_string(n)) : tmpl.pattern;
      // A picture without a family gets one under its own name, so checkFamilies needs no special
      // case for it.
      if (e.kind == Kind::Picture && e.family.empty()) e.family = e.name;
      if (e.kind == Kind::Voice && e.words.empty()) {
        // Drops ".mp3" and then the blanks before it, so "Good day .mp3" gets the words "Good
        // day".
        e.words = e.name.substr(0, e.name.size() - 4);
        while (!e.words.empty() && e.words.back() == ' ') e.words.pop_back();
      }
      // The position stored here is right only because a fresh entry is pushed below with nothing
      // added in between.
      auto [it, fresh] = byName.emplace(e.name, into.entries.size());
      if (!fresh) {
        const Entry& old = into.entries[it->second];
        // Compared after the defaults are filled in, so an effect without a length matches one
        // with length=0.4 if neither loops. The first entry stays; a repeat is dropped, and only a
        // differing one is reported.
        if (old.signature() != e.signature())
          into.errors.push_back(where + "\"" + e.name + "\" was given other attributes at " + old.file + ":" +
                                std::to_string(old.line));
        continue;
      }
      into.entries.push_back(std::move(e));
    }
  }
}

void loadManifestFile(const std::string& path, Manifest& into) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    into.errors.push_back(path + ": cannot read the manifest file");
    return;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string name = path;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  parseManifest(ss.str(), name, into);
}

void checkFamilies(Manifest& manifest) {
  // The pointers into entries hold through the loop, as only errors grows.
  std::map<std::string, const Entry*> firstOf;
  for (const Entry& e : manifest.entries) {
    if (e.kind != Kind::Picture) continue;
    // The first picture of a family sets the size, and later ones are compared with it alone:
    // after 64x64, 64x64 and 32x32 only the third is reported.
    auto [it, fresh] = firstOf.emplace(e.family, &e);
    const Entry& f = *it->second;
    if (!fresh && (f.width != e.width || f.height != e.height))
      manifest.errors.push_back(e.file + ":" + std::to_string(e.line) + ": \"" + e.name + "\" is " +
                                std::to_string(e.width) + "x" + std::to_string(e.height) + " but family " + e.family +
                                " is " + std::to_string(f.width) + "x" + std::to_string(f.height) + " (\"" + f.name +
                                "\")");
  }
}

}  // namespace packgen
