// The play look of the pack: what a child sees. Each picture is drawn from a
// rule of the table in play_table.cpp, picked by the picture's name; the
// picture keeps its manifest size, only what is inside changes.
#pragma once

#include <string>
#include <vector>

#include "manifest.h"

namespace packgen {

// What a rule draws.
enum class Art {
  Emoji,     // the emoji, fitted inside the box on transparency
  Card,      // a rounded picture card: a coloured ground with the emoji on it (the level pictures)
  Button,    // a round button with the emoji as its symbol
  Arrow,     // a round button with an arrow, pointing as the picture's shape says
  Sky,       // sky with a soft sun glow
  Beach,     // sky, sea and sand
  Lawn,      // grass and a paved edge under open sky (shape=ground keeps the top clear)
  PoolBasin, // the pool's tiled rim round its water
  Water,     // the pool's water; the member number moves the ripples
  Wave,      // a wave crest
  Grass,     // a tuft of grass blades (the value 1: hanging from the top edge)
  Ladder,    // the pool ladder
  Diving,    // a diving board
  Room,      // a room: wall in the member's wall colour, a skirting and a floor
  Wall,      // a wall only, in the member's wall colour
  Floor,     // a floor: the member's colour and pattern
  Corridor,  // the corridor's floor seen from above
  WallStrip, // a corridor wall piece: bricks
  Desk,      // the front desk room: wall, a window to the street, the counter
  Clinic,    // the doctor's room: tiled wall, floor, a window at the top
  Board,     // a panel: a rounded wooden board with open corners
  Frame,     // a border round an open middle (popup fronts, photo frames)
  Rail,      // a front rail with open air between its bars
  Swatch,    // a paint blob in the member's wall colour
  Towel,     // a folded towel in the member's colour and pattern (the value 1: worn round the shoulders)
  Umbrella,  // a canopy on a pole, in the member's colour; the value is how far it is open
  Dress,     // a dress, an apron or a sleeve in the member's colour and pattern
  Shoe,      // a shoe in the member's colour
  Cover,     // a bed cover or sheet in the member's colour and pattern
  Cream,     // soft, see-through white cream or foam
  Dust,      // grey dust clumps
  Stain,     // brown dirt splashes
  Crack,     // a crack across plaster
  Wire,      // a coloured wire (the member number picks red, blue or yellow)
  Shadow,    // a soft dark ellipse
  Glow,      // a soft light
  Cloud,     // a thought bubble
  Screen,    // a screen with a picture on it
  Hidden,    // a hit box the game never shows: a faint dotted ring
  Title,     // the game's name on a sign
  Curtains,  // a room's front: curtains at the sides, open in the middle
  Headboard, // a bed's head end in the member's colour (Grey: broken, with a crack)
  BedFront,  // a bed's mattress, cover and foot end (Grey: broken)
  AirCon,    // a wall air conditioner (Grey: broken; the value 1: blowing cool air)
  Lamp,      // a table lamp, its shade in the member's colour and pattern
  Trolley,   // a luggage trolley's back: its base, posts and top bar, open between
  PageThumb, // a colouring page's thumbnail: the page of the same number, small, on a card
  Flag,      // a language button: a round flag (the value names the language's flag)
  Tap,       // a water tap on its pipe; the value 1: water running
  Table,     // a table in the member's colour: its top and four legs
  Door,      // a door filling its box, in the member's colour (the value 1: opening frames, 2: their door shut)
  LabMachine, // a lab machine on the floor, the emoji on its screen
  Hand,      // the hint hand: the emoji's fingertip at the left edge, half-way up
};

enum Flag : unsigned {
  Tint = 1,      // the coloured parts take the member's colour
  Pattern = 2,   // ... and the member's pattern
  Mirror = 4,    // turned left to right
  Grey = 8,      // greyed (off, broken, not yet there)
  Faint = 16,    // a see-through hint of the thing
  Lower = 32,    // only the lower part (a basket's or bin's front)
  Wobble = 64,   // turned a little, more with each member number (animation frames)
  Small = 128,   // drawn at two thirds of the box
  Spare = 256,   // the second of two emoji in the rule is put beside the first
};

struct Rule {
  const char* glob;             // picture names it covers (fnmatch, first match wins)
  Art art;
  std::vector<char32_t> emoji = {};  // the picture; several are taken in turn by member number
  unsigned flags = 0;
  int colour = 0;               // a fixed member colour (1 red, 2 blue, 3 yellow ...); 0: the member number
  double value = 0;             // what the art wants besides (how far open, ...)
};

const std::vector<Rule>& playRules();

// Where a wire picture's wire runs, in pixels from the top left: from its plug
// to its loose end (a half) or to its other plug (a whole wire).
struct WireRun {
  double x0, y0, x1, y1;
  bool loose;  // a half: its copper end shows
};
bool playWireRun(const std::string& name, WireRun& out);
// The rule for a name, or null when none covers it.
const Rule* playRule(const std::string& name);
// Every emoji the table uses, for loading before drawing.
std::vector<char32_t> playEmoji();
// Drawn as the test look draws them: the shapes the game relies on pixel for
// pixel (the iris's hole, pure white, the colouring pages).
bool keepsTestShape(const Entry& e);

std::string makePlayPicture(const Entry& e, const std::string& outPath);

}  // namespace packgen
