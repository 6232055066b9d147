#pragma once
// The driver's script: one command a line; '#' at the start of a word starts a
// comment; blank lines are skipped; a line must be UTF-8 text without control
// characters (tabs aside).
//   wait SECONDS                 advance the clock (whole frames, rounded)
//   down X Y [ID] / move X Y [ID] / up X Y [ID]
//                                a touch in design units, origin lower left, id 0
//   tap X Y                      down, one frame, up
//   drag X1 Y1 X2 Y2 [SECONDS]   down, moves one frame apart (default 0.25 s), up
//   key back                     press and release of the back key
//   background / foreground      the application's hooks
//   callback NAME [TEXT]         a host's native callback (TEXT: rest of the line)
//   random V...                  values queued for the game's random source
//   shot FILE                    a PNG of the screen
//   monkey EVENTS SEED [noback] [stay]
//                                random taps, drags, back keys, background pairs;
//                                noback: taps in place of the back keys; stay: the
//                                starting scene is brought back whenever it is left
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tide {

struct ScriptCommand {
  enum class Kind {
    Wait, Down, Move, Up, Tap, Drag, KeyBack, Background, Foreground, Callback, Random, Shot,
    Monkey,
  };
  Kind kind = Kind::Wait;
  int line = 0;
  double x = 0, y = 0, x2 = 0, y2 = 0;
  double seconds = 0;              // wait, drag
  int id = 0;                      // touches
  std::string name;                // callback name, shot file
  std::optional<std::string> text; // callback text
  std::vector<uint32_t> values;    // random
  unsigned events = 0;             // monkey
  uint32_t seed = 0;               // monkey
  bool noBack = false;             // monkey: no back keys
  bool stay = false;               // monkey: back to the starting scene when it is left
};

// The longest `wait` or `drag` a script may ask for: 10,000,000 s (some 116 days
// of game time, 600 million frames).
inline constexpr double kMaxScriptSeconds = 1e7;
// Coordinates of touch commands lie within +-1e9 design units, so they stay
// finite floats on their way to the game.
inline constexpr double kMaxScriptCoordinate = 1e9;
// The largest script file read: 8 MB (a script of a million lines).
inline constexpr std::size_t kMaxScriptBytes = 8u << 20;
// A word quoted in an error line is cut to this many bytes.
inline constexpr std::size_t kMaxQuotedWord = 40;

struct ScriptError {
  int line = 0;
  std::string message;
};

// Parses a whole script. On the first line that does not parse, returns false
// with its line number (1-based) and what is wrong.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error);

}  // namespace tide
