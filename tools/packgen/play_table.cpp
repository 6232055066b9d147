// The play look's table: which picture shows what. One rule a line, picked by
// the picture's name (shell patterns, first match wins); a family's members
// get their colour and pattern from their number, so the number a swatch, a
// panel item or a thumbnail has is the colour its picture shows. Emoji are
// Unicode code points of the Noto Color Emoji font.
//
// Member colours (play.cpp): 1 red, 2 blue, 3 yellow, 4 green, 5 orange,
// 6 purple, 7 pink, 8 teal, 9 brown, 10 lime, 11 navy, 12 grey; patterns by
// number: plain, stripes, dots, checks, then again.

#include "play.h"

#include <fnmatch.h>

#include <set>

namespace packgen {

namespace {

// Emoji used more than once.
constexpr char32_t kUmbrellaBeach = 0x26F1, kChair = 0x1FA91, kBasket = 0x1F9FA, kBin = 0x1F5D1;
// The toy hints and the toys themselves list kBall, kDuck, kRing in the same order, because the
// member number picks from the list: toy number N and its hint show the same thing only while both
// lists agree. kRing is also the emoji of the level 4 tubes, where the rules tell the three apart
// by colour: tube 01 has Tint with 4 (green), tube 02 Tint with 6 (purple), and tube 03 keeps the
// emoji's own colours. kLotion stands for sprays in levels 1, 4 and 8, so a new code point here
// changes all three.
constexpr char32_t kBall = 0x1F3D0, kDuck = 0x1F986, kRing = 0x1F6DF, kLotion = 0x1F9F4, kWaterGun = 0x1F52B;
// kMask is shared by the level 4 mask and by the oxygen mask of level 8, so changing it for one
// changes the other. kBasketball is kept apart from kBall because level 4 names a basketball of
// its own, while kBall is one of the pool toys and the ball on the main screen.
constexpr char32_t kCap = 0x1F9E2, kBucket = 0x1FAA3, kBasketball = 0x1F3C0, kMask = 0x1F93F, kFlipFlop = 0x1FA74;
// The Phase1 tree rule lists kPalm, kTree and kPine to be taken in turn, so the order there
// decides which tree a number shows. kBird has several animation frames but a single emoji: its
// rules carry Wobble, and the turn is what makes one frame differ from the next.
constexpr char32_t kPalm = 0x1F334, kTree = 0x1F333, kPine = 0x1F332, kBird = 0x1F426, kCloud = 0x2601;
// Each constant is one code point, since Rule::emoji is a list of char32_t whose entries are
// separate pictures. An emoji built from several code points, such as a country flag made of two
// regional indicators, can't be written as one entry; put in as two, it would count as two
// pictures. The language buttons therefore go through Art::Flag and a value instead of an emoji.
constexpr char32_t kHome = 0x1F3E0, kGear = 0x2699, kMusic = 0x1F3B5, kSpeak = 0x1F5E3, kShare = 0x1F4E4;
// The sound-off and vocal-off buttons have their own emoji, kMute and kQuiet, on the grey ground
// of colour 12. They don't use the Grey flag, so a change to how Grey is drawn is not what alters
// them.
constexpr char32_t kMute = 0x1F507, kQuiet = 0x1F910, kCross = 0x2716, kGlobe = 0x1F310, kSpeech = 0x1F4AC;
// kCheck, kPlay and some others with short code points are characters that Unicode shows as plain
// text by default, with a variation selector asking for the coloured form. Only the bare code
// point is stored here, so the coloured picture depends on looking it up in the emoji font.
// kWindow serves as both halves of the window panels: the right-hand rules add Mirror to the same
// tinted emoji.
constexpr char32_t kCheck = 0x2714, kPlay = 0x25B6, kHammer = 0x1F528, kBulb = 0x1F4A1, kWindow = 0x1FA9F;
constexpr char32_t kPicture = 0x1F5BC, kBed = 0x1F6CF, kBrush = 0x1F58C, kPalette = 0x1F3A8, kCamera = 0x1F4F7;
// kSoap and kSponge lead the lists of the level 2 tool hints and of the puzzle copies, in the
// order of the single rules for tool01 and tool02. Tool01, its hint and its copy agree only while
// these lists and the single rules are changed together.
constexpr char32_t kSponge = 0x1F9FD, kBroom = 0x1F9F9, kSoap = 0x1F9FC, kDoor = 0x1F6AA, kBell = 0x1F6CE;
// kPassport is used on the level 6 card, but the passport pictures of the front desk use kBook,
// alone when closed and with kIdCard beside it when open. To change how the passport itself looks,
// change kBook or those rules, not this constant.
constexpr char32_t kSuitcase = 0x1F9F3, kPassport = 0x1F6C2, kCard = 0x1F4B3, kPrinter = 0x1F5A8;
// kXray, like kIdCard, kJar and kBubbles further down, is among the later additions to Unicode. An
// older copy of the Noto Color Emoji font has no glyph for them, so moving to another font file
// needs a check of these first.
constexpr char32_t kComputer = 0x1F5A5, kBandage = 0x1FA79, kSyringe = 0x1F489, kXray = 0x1FA7B;
constexpr char32_t kThermometer = 0x1F321, kIce = 0x1F9CA, kStethoscope = 0x1FA7A, kSpoon = 0x1F944;
// kSkull and kBone are put side by side by one Spare rule, while kBone with kZap makes the broken
// one. In a Spare rule the second entry is drawn beside the first instead of being a choice for
// another member number, so the same kind of list means two different things depending on that
// flag.
constexpr char32_t kTestTube = 0x1F9EA, kBone = 0x1F9B4, kSkull = 0x1F480, kChild = 0x1F9D2, kBoy = 0x1F466;
constexpr char32_t kGirl = 0x1F467, kWoman = 0x1F469, kMan = 0x1F468, kPlug = 0x1F50C, kZap = 0x26A1;
constexpr char32_t kSnow = 0x2744, kWind = 0x1F32C, kExtinguisher = 0x1F9EF, kCrayon = 0x1F58D;
constexpr char32_t kTeddy = 0x1F9F8, kGift = 0x1F381, kWand = 0x1FA84, kDress = 0x1F457, kShoe = 0x1F45F;
constexpr char32_t kSwimmer = 0x1F3CA, kSwimsuit = 0x1FA71, kShower = 0x1F6BF, kDrop = 0x1F4A7;
constexpr char32_t kBubbles = 0x1FAE7, kPen = 0x1F58A, kClipboard = 0x1F4CB, kSmoking = 0x1F6AC;
// kBurger, kSalad and kPizza appear in this order both in the front desk's food screens and in the
// hint_food rule. The number links a hint to its screen, so reordering one list alone would make
// the hint show a different dish from the screen with the same number.
constexpr char32_t kNoSmoking = 0x1F6AD, kBurger = 0x1F354, kSalad = 0x1F957, kPizza = 0x1F355, kKey = 0x1F511;
// The bed choices follow the same rule as the food: kBed, kCouch and kLamp must stay in one order
// in phase_6_bed0* and in hint_bed*. The lamps of level 7 don't use kLamp at all; they are drawn
// by Art::Lamp, so that their shade can follow the member's colour and pattern.
constexpr char32_t kCouch = 0x1F6CB, kLamp = 0x1FA94, kTv = 0x1F4FA, kLadder = 0x1FA9C, kTrolley = 0x1F6D2;
constexpr char32_t kIdCard = 0x1FAAA, kStanding = 0x1F9CD, kJar = 0x1FAD9, kJuice = 0x1F9C3, kDrink = 0x1F379;
constexpr char32_t kHurt = 0x1F915, kBlood = 0x1FA78, kLungs = 0x1FAC1, kAid = 0x26D1, kToolbox = 0x1F9F0;
constexpr char32_t kPill = 0x1F48A, kWave = 0x1F30A, kHotel = 0x1F3E8, kSun = 0x1F31E, kStar = 0x2B50;
// These five are the rubbish of level 1. The rules for Phase1_garbage0* and Phase1_move_garbage0*
// repeat the list in the same order, so a piece and its move picture show the same thing; an item
// added to one list has to be added to the other at the same place.
constexpr char32_t kCup = 0x1F964, kBanana = 0x1F34C, kNews = 0x1F4F0, kCan = 0x1F96B, kLeaf = 0x1F342;
constexpr char32_t kWood = 0x1FAB5, kHerb = 0x1F33F, kLeaves = 0x1F343, kGoggles = 0x1F97D, kTap = 0x1F6B0;
// kBook is the passport at the front desk and also the picture on the opened scanner screen, so a
// new code point here changes them together.
constexpr char32_t kGrin = 0x1F600, kMagnifier = 0x1F50D, kStamp = 0x1F4EE, kBook = 0x1F4D8, kScrewdriver = 0x1FA9B;
// kRedCircle is the cap of the test tube and also the mark of two injuries, set apart by flags
// alone: the bump is Faint and the syringe mark Small. Without the flags the three would look
// alike.
constexpr char32_t kCry = 0x1F622, kBee = 0x1F41D, kButterfly = 0x1F98B, kRedCircle = 0x1F534, kSmile = 0x1F60A;
// kTrash has the same code point as kBin, so the two names give the same picture. That costs
// nothing when the emoji are gathered for loading, as playEmoji() keeps one of each value; but to
// change the bin everywhere, both constants must change.
constexpr char32_t kPot = 0x1FAB4, kCandle = 0x1F56F, kWrench = 0x1F527, kHeart = 0x2764, kTrash = 0x1F5D1;

}  // namespace

// Fills each Rule by position: glob, art, emoji, flags, colour, value. Fields left off the end
// take their defaults, but one in the middle can't be skipped, so a rule that needs only a value
// still writes {}, 0, 0 before it. In {"Phase1_umbrella.png", Art::Umbrella, {}, 0, 12, 0.15} the
// 12 is the colour and 0.15 the value. Dropping a zero shifts the rest: {}, 0, 1 sets colour 1,
// not value 1, and compiles without complaint, while a fraction in the colour's place is rejected
// as narrowing.
const std::vector<Rule>& playRules() {
  // Where two patterns cover one name, the narrower must stand higher. Phase1_toy01-hint.png fits
  // both Phase1_toy0*-hint.png and Phase1_*toy0*.png; the first gives the Faint hint, and with the
  // two swapped the hint would be drawn solid. The patterns that open with a star, such as
  // *Cloud.png and *mapBird0*.png, reach across levels, so a new picture with such a name needs
  // its rule above them. A pattern has to cover the whole name: Language_1.png doesn't catch
  // Language_10.png.
  static const std::vector<Rule> rules = {
      // ---- the splash, the main screen, the popups, the level screen ----
      {"Splash.png", Art::Card, {kHotel, kPalm, kSun}, 0, 2},
      {"Main_bg.png", Art::Beach},
      {"Main_iphone-bg.png", Art::Beach},
      {"Main_title.png", Art::Title},
      {"Main_tree.png", Art::Emoji, {kPalm}},
      {"Main_tree1.png", Art::Emoji, {kTree}},
      {"Main_tree2.png", Art::Emoji, {kPalm}, Mirror},
      {"Main_tree3.png", Art::Emoji, {kPine}},
      {"Main_wood1.png", Art::Emoji, {kWood}},
      {"Main_wood2.png", Art::Emoji, {kWood}, Mirror},
      {"Main_leaf1.png", Art::Emoji, {kHerb}},
      {"Main_leaf2.png", Art::Emoji, {kLeaves}},
      {"Main_ball.png", Art::Emoji, {kBall}},
      {"Main_mapBird0*.png", Art::Emoji, {kBird}, Wobble},
      {"Main_play.png", Art::Button, {kPlay}, 0, 4},
      {"Main_multy.png", Art::Button, {kGlobe}, 0, 2},
      {"Setting_1.png", Art::Button, {kGear}, 0, 12},
      {"Setting_2.png", Art::Button, {kHome}, 0, 2},
      {"Setting_3.png", Art::Button, {kMusic}, 0, 6},
      {"Setting_4.png", Art::Button, {kSpeak}, 0, 8},
      {"Setting_5.png", Art::Button, {kShare}, 0, 5},
      {"Setting_sound-off.png", Art::Button, {kMute}, 0, 12},
      {"Setting_vocal-off.png", Art::Button, {kQuiet}, 0, 12},
      {"Setting_back.png", Art::Arrow, {}, 0, 2},
      {"Setting_Next.png", Art::Arrow, {}, 0, 4},
      {"PopUp_Bg.png", Art::Shadow},
      {"PopUp_Box.png", Art::Board, {}, 0, 8},
      {"PopUp_Close.png", Art::Button, {kCross}, 0, 1},
      // The language buttons in the popup's order: Chinese, French, German,
      // Spanish, Russian, Korean, Japanese, Dutch, Arabic, Hindi, English.
      {"Language_0.png", Art::Flag, {}, 0, 0, 1},
      {"Language_1.png", Art::Flag, {}, 0, 0, 2},
      {"Language_2.png", Art::Flag, {}, 0, 0, 3},
      {"Language_3.png", Art::Flag, {}, 0, 0, 4},
      {"Language_4.png", Art::Flag, {}, 0, 0, 5},
      {"Language_5.png", Art::Flag, {}, 0, 0, 6},
      {"Language_6.png", Art::Flag, {}, 0, 0, 7},
      {"Language_7.png", Art::Flag, {}, 0, 0, 8},
      {"Language_8.png", Art::Flag, {}, 0, 0, 9},
      {"Language_9.png", Art::Flag, {}, 0, 0, 10},
      {"Language_10.png", Art::Flag, {}, 0, 0, 11},
      {"Level_1.png", Art::Card, {kSwimmer, kUmbrellaBeach, kChair}},
      {"Level_2.png", Art::Card, {kDress, kBroom, kShoe}},
      {"Level_3.png", Art::Card, {kHammer, kBulb, kBrush}},
      {"Level_4.png", Art::Card, {kChild, kSwimsuit, kRing, kCap}},
      {"Level_5.png", Art::Card, {kDoor, kStanding}},
      {"Level_6.png", Art::Card, {kBell, kSuitcase, kPassport}},
      {"Level_7.png", Art::Card, {kBed, kPalette, kPicture}},
      {"Level_8.png", Art::Card, {kBandage, kStethoscope, kSyringe}},

      // ---- shared: hints, arrows, buttons ----
      {"Round_Indication.png", Art::Hidden},
      {"*Indication*Hand*.png", Art::Hand, {0x1F448}},
      {"Arrow.png", Art::Arrow, {}, 0, 5, 1},
      {"intersect_img.png", Art::Hidden},
      {"close.png", Art::Emoji, {kPlug}},
      {"phase3_close.png", Art::Button, {kCross}, 0, 1},
      {"tools_close.png", Art::Button, {kCross}, 0, 1},
      {"Phase1_done.png", Art::Button, {kCheck}, 0, 4},
      {"done-process.png", Art::Button, {kCheck}, 0, 4},
      {"phase2_done-process.png", Art::Button, {kCheck}, 0, 4},
      {"Dessup_next.png", Art::Arrow, {}, 0, 4},
      {"Phase7_next.png", Art::Arrow, {}, 0, 4},
      {"Phase7_back.png", Art::Arrow, {}, Mirror, 2},
      {"*Cloud.png", Art::Emoji, {kCloud}},
      {"*mapBird0*.png", Art::Emoji, {kBird}, Wobble},
      {"Phase1_panel.png", Art::Board, {}, 0, 9, 10},  // parked at x -300: its open edge is what shows
      {"Phase7_panel.png", Art::Board, {}, 0, 9},
      {"bg-ipad.png", Art::Shadow},

      // ---- level 1: the pool area ----
      {"Phase1_bg-part01.png", Art::Lawn},
      {"Phase1_i5_bg-part01.png", Art::Lawn},
      {"Phase1_bg-part02.png", Art::Sky},
      {"Phase1_i5_bg-part02.png", Art::Sky},
      {"Phase1_grass.png", Art::Grass},
      {"Phase1_top-grass.png", Art::Grass, {}, 0, 0, 1},  // at the top edge of the screen
      {"Phase1_front-grass.png", Art::Grass},
      {"Phase1_tree0*.png", Art::Emoji, {kPalm, kTree, kPine}},
      {"Phase1_bath.png", Art::PoolBasin},
      {"Phase1_water.png", Art::Water},
      {"phase1_water_ani*.png", Art::Water},
      {"Phase1_wave.png", Art::Wave},
      {"Phase1_stair.png", Art::Ladder},
      {"Phase1_jumping.png", Art::Diving},
      {"Phase1_umbrella-sadow.png", Art::Shadow},
      {"Phase1_chair-hint.png", Art::Emoji, {kChair}, Faint},
      {"Phase1_chair.png", Art::Emoji, {kChair}},
      {"Phase1_move_chair.png", Art::Emoji, {kChair}},
      {"Phase1_umbrella.png", Art::Umbrella, {}, 0, 12, 0.15},  // closed
      {"Phase1_umbrella01-02.png", Art::Umbrella, {}, 0, 12, 0.5},
      {"Phase1_umbrella01-03.png", Art::Umbrella, {}, 0, 12, 1},
      {"Phase1_move_umbrella00*.png", Art::Umbrella},
      {"Pannel_umbrella0*.png", Art::Umbrella},
      {"Phase1_basket-back.png", Art::Emoji, {kBasket}},
      {"Phase1_basket-front.png", Art::Emoji, {kBasket}, Lower},
      {"Phase1_dustbean-back.png", Art::Emoji, {kBin}},
      {"Phase1_dustbean-front.png", Art::Emoji, {kBin}, Lower},
      {"Phase1_towel0*.png", Art::Towel},
      {"Phase1_pannel_towel0*.png", Art::Towel},
      {"Phase1_use_towel0*.png", Art::Towel, {}, 0, 0, 1},  // worn round the shoulders
      {"Phase1_garbage0*.png", Art::Emoji, {kCup, kBanana, kNews, kCan, kLeaf}},
      {"Phase1_move_garbage0*.png", Art::Emoji, {kCup, kBanana, kNews, kCan, kLeaf}},
      {"Phase1_toy0*-hint.png", Art::Emoji, {kBall, kDuck, kRing}, Faint},
      {"Phase1_*toy0*.png", Art::Emoji, {kBall, kDuck, kRing}},
      {"Phase1_panel_char_tool1.png", Art::Emoji, {kDrink}},
      {"Phase1_panel_char_tool2.png", Art::Emoji, {kLotion}},
      {"Phase1_panel_char_tool3.png", Art::Towel, {}, 0, 8},
      {"Phase1_char_movable_tool1.png", Art::Emoji, {kDrink}, Small},
      {"Phase1_char_movable_tool2.png", Art::Emoji, {kLotion}, 0, 0, -60},
      {"Phase1_spray-used-on.png", Art::Emoji, {kLotion, kDrop}, Spare, 0, -60},
      {"Phase1_char_movable_tool3.png", Art::Towel, {}, 0, 8},
      {"Phase1_drink-large.png", Art::Emoji, {kDrink}},

      // ---- level 2: dressing the cleaner ----
      {"phase2_dress_bg-*.png", Art::Room, {}, 0, 7},
      {"phase2_panel_panel.png", Art::Board, {}, 0, 9},
      {"phase2_panel_dress-selected.png", Art::Button, {kDress}, 0, 7},
      {"phase2_panel_arron.png", Art::Button, {0x1F97C}, 0, 8},
      {"phase2_panel_shoes-selected.png", Art::Button, {kShoe}, 0, 5},
      {"phase2_dress0*.png", Art::Dress},
      {"phase2_aron-front0*.png", Art::Dress, {}, 0, 0, 1},
      {"phase2_shoes0*.png", Art::Emoji, {kShoe}, Tint | Pattern},
      {"phase2_character_dress-front0*.png", Art::Dress},
      {"phase2_character_dress-back0*.png", Art::Dress},
      {"phase2_dress-front0*-R.png", Art::Dress, {}, 0, 0, 2},
      {"phase2_character_aron-front0*.png", Art::Dress, {}, 0, 0, 1},
      {"phase2_character_aron-back0*.png", Art::Dress, {}, 0, 0, 1},
      {"shoes0*-L.png", Art::Emoji, {kShoe}, Tint | Pattern | Mirror},
      {"shoes0*-R.png", Art::Emoji, {kShoe}, Tint | Pattern},
      {"phase2_character_shoes0*.png", Art::Emoji, {kShoe}, Tint | Pattern},

      // ---- level 2: the room-cleaning scene ----
      {"phase2_other_bg-*.png", Art::Room, {}, 0, 8},
      {"phase2_img_other_dust0*.png", Art::Dust},
      {"phase2_img_dust05.png", Art::Dust},
      {"phase2_dust-remover.png", Art::Emoji, {kBucket}},
      {"phase2_broom.png", Art::Emoji, {kBroom}},
      {"phase2_broom_used.png", Art::Emoji, {kBroom}, Mirror},
      {"phase2_img_bed.png", Art::BedFront, {}, 0, 12},
      {"phase2_img_sheet.png", Art::Cover, {}, 0, 12},
      {"phase2_img_pillow-L.png", Art::Cover, {}, 0, 3},
      {"phase2_img_pillow-R.png", Art::Cover, {}, 0, 2},
      {"phase2_img_yellow.png", Art::Cover, {}, 0, 3},
      {"phase2_img_blue.png", Art::Cover, {}, 0, 2},
      {"phase2_tool-on-hand.png", Art::Emoji, {kBroom}},
      {"phase2_img_bed-0*.png", Art::BedFront},  // made with cover N
      {"bad_room_popup.png", Art::Frame, {}, 0, 9, 30},
      {"phase2_popup01.png", Art::Cover, {}, 0, 12, 0.35},  // the sheet being spread
      {"phase2_popup02.png", Art::Cover, {}, 0, 12, 0.7},
      {"phase2_popup03.png", Art::Cover, {}, 0, 12, 1},
      {"phase2_pillow01.png", Art::Cover, {}, 0, 7},
      {"phase2_pillow02.png", Art::Cover, {}, 0, 8},
      {"phase2_panel.png", Art::Board, {}, 0, 9},
      {"phase2_img_bed0*.png", Art::Cover},
      {"phase2_tool03-dust.png", Art::Dust},
      {"phase2_tool-used.png", Art::Emoji, {kSponge}},
      {"phase2_tool-hand.png", Art::Emoji, {kSponge}, Mirror},
      {"phase2_img_dust0*.png", Art::Dust},
      {"phase2_tool-hand_tool4.png", Art::Emoji, {kBroom}, 0, 0, 20},
      {"phase2_tool-after-used.png", Art::Emoji, {kBroom}, Grey, 0, 20},
      {"bath_popup.png", Art::Frame, {}, 0, 8, 30},
      {"phase2_img_dustbean-back.png", Art::Emoji, {kBin}},
      {"phase2_img_dustbean-front.png", Art::Emoji, {kBin}, Lower},
      {"phase2_img_tool01.png", Art::Emoji, {kSoap}},
      {"phase2_img_tool02.png", Art::Emoji, {kSponge}},
      {"phase2_img_tool03.png", Art::Emoji, {kToolbox}},
      {"phase2_img_dirt0*.png", Art::Stain},
      {"phase2_img_towel-button.png", Art::Button, {kSoap}, 0, 8},
      {"phase2_img_towel-normal.png", Art::Towel, {}, 0, 8},
      {"phase2_img_towel-dust.png", Art::Towel, {}, Grey, 8},
      {"phase2_img_tool0*-hint.png", Art::Emoji, {kSoap, kSponge, kToolbox, kDrop}, Faint | Grey},
      {"phase2_img_tool0*_puzzal.png", Art::Emoji, {kSoap, kSponge, kToolbox}},
      {"phase2_img_tool04.png", Art::Emoji, {kDrop}},
      {"phase2_img_useing_gift0*.png", Art::Emoji, {kGift}, Tint | Pattern},

      // ---- level 3: the hotel room ----
      {"Phase3_bg_bg-window.png", Art::Sky},
      {"Phase3_bg_bg0*.png", Art::Room, {}, 0, 0, 0.78},
      {"Phase3_brk-wall-*.png", Art::Crack},
      {"Phase3_bg_window-break.png", Art::Emoji, {kWindow, kZap}, Spare | Grey},
      {"Phase3_bg_window-done.png", Art::Emoji, {kWindow}},
      {"Phase3_I5bg_window-done.png", Art::Emoji, {kWindow}},
      {"Phase3_back-part.png", Art::Headboard, {}, Grey, 9},
      {"Phase3_full_back-part.png", Art::Headboard, {}, 0, 2},
      {"Phase3_back-partDummy.png", Art::Hidden},
      {"Phase3_rug.png", Art::Cover, {}, 0, 1},
      {"Phase3_sadow.png", Art::Shadow},
      {"Phase3_front-part.png", Art::BedFront, {}, Grey, 2},
      {"Phase3_full_front-part.png", Art::BedFront, {}, 0, 2},
      {"Phase3_01photo-frame-broken.png", Art::Emoji, {kPicture}, Grey, 0, 14},
      {"Phase3_bulb-off.png", Art::Emoji, {kBulb}, Grey},
      {"Phase3_bulb-on.png", Art::Emoji, {kBulb, kStar}, Spare},
      {"Phase3_ac01.png", Art::AirCon, {}, Grey},
      {"Phase3_ac02.png", Art::AirCon},
      {"Phase3_Repair_ac.png", Art::AirCon, {}, 0, 0, 1},
      {"Phase3_Ac_Popup*.png", Art::Screen, {kThermometer, kSnow, kWind}},
      {"photo-frame.png", Art::Frame, {}, 0, 3, 14},  // the painting shows through its middle
      {"Phaase3_btnTool1.png", Art::Button, {kHammer}, 0, 5},
      {"Phaase3_btnTool2.png", Art::Button, {kBulb}, 0, 3},
      {"Phaase3_btnTool3.png", Art::Button, {kExtinguisher}, 0, 1},
      {"Phaase3_btnTool4.png", Art::Button, {kBrush}, 0, 6},
      {"Phaase3_btnTool5.png", Art::Button, {kWindow}, 0, 2},
      {"Phaase3_btnTool6.png", Art::Button, {kPicture}, 0, 4},
      {"Phase3_Use_Tool1.png", Art::Emoji, {kHammer}},
      {"Phase3_Use_Tool2.png", Art::Emoji, {kBulb}},
      {"Phase3_Use_Tool3.png", Art::Emoji, {kExtinguisher}, 0, 0, -30},
      {"Phase3_Use_Tool4.png", Art::Emoji, {kBrush}},
      {"Phase3_Use_Tool5.png", Art::Emoji, {kWindow}},
      {"Phase3_Use_Tool6.png", Art::Emoji, {kPicture}},
      {"Phase3_Pannel_wall0*.png", Art::Swatch},
      {"phase_3_window_popup.png", Art::Frame, {}, 0, 2, 40},
      {"window__panal_left_part0*.png", Art::Emoji, {kWindow}, Tint},
      {"window_panel_right_part0*.png", Art::Emoji, {kWindow}, Tint | Mirror},
      {"phase_3_leftpart0*.png", Art::Emoji, {kWindow}, Tint},
      {"phase_3_window_rightpart0*.png", Art::Emoji, {kWindow}, Tint | Mirror},
      {"phase3_wire_popup-back.png", Art::Board, {}, 0, 12},
      {"phase3_popup-front.png", Art::Frame, {}, 0, 9, 40},
      {"phase3_wire_left_side*.png", Art::Wire},
      {"phase3_wire_right_side*.png", Art::Wire},
      {"phase3_wire_red-full.png", Art::Wire, {}, 0, 1, 1},
      {"phase3_wire_blue-full.png", Art::Wire, {}, 0, 2, 1},
      {"phase3_wire_yellow-full.png", Art::Wire, {}, 0, 3, 1},
      {"phase3_view_poppup.png", Art::Board, {}, 0, 6},
      {"pahse_3_pic0*.png", Art::PageThumb},  // thumbnail N opens colouring page N
      {"paint_view_panel.png", Art::Board, {}, 0, 6},
      {"paint_view_bg.png", Art::Frame, {}, 0, 9, 12},
      {"phase3_brush-small.png", Art::Button, {kBrush}, Small, 6},
      {"phase3_brush-big.png", Art::Button, {kBrush}, 0, 7},
      {"phase3_color.png", Art::Button, {kPalette}, 0, 3},
      {"phase3_emojis.png", Art::Button, {kGrin}, 0, 5},
      {"phase3_camera.png", Art::Button, {kCamera}, 0, 2},
      {"phase3_erase.png", Art::Button, {kSponge}, 0, 12},
      {"phase3_smagic-stick.png", Art::Emoji, {kWand}},
      {"pahse_3_clipart0*.png", Art::Emoji,
       {kStar, kHeart, kSun, kButterfly, kBee, kSmile, kDuck, kTeddy, kBall, kGift, kPalm, kCloud, kDrop, kLeaf,
        kBird}},

      // ---- level 4: children ready for the pool ----
      {"Ph4_bg-i*.png", Art::Room, {}, 0, 8, 0.72},
      {"Ph4_carpet.png", Art::Cover, {}, 0, 9},
      {"Ph4_character-sadow-compalsury.png", Art::Shadow},
      {"Girl_01 copy.png", Art::Hidden},
      {"Ph4_girl-cream.png", Art::Cream},
      {"Ph4_boy-cream.png", Art::Cream},
      {"Ph4_tap-off.png", Art::Tap},
      {"Ph4_tap-on.png", Art::Tap, {}, 0, 0, 1},
      {"Ph4_tap-Dummy.png", Art::Hidden},
      {"BT_WaterDrop.png", Art::Emoji, {kDrop}},
      {"Ph4_panel-R.png", Art::Board, {}, 0, 9},
      {"Ph4_panel-L.png", Art::Board, {}, 0, 9},
      {"Ph4_gas-machine.png", Art::Emoji, {kExtinguisher}},
      {"Ph4_cap-used.png", Art::Emoji, {kCap}},
      {"Ph4_gun.png", Art::Emoji, {kWaterGun}},
      {"Ph4_flipper.png", Art::Emoji, {kFlipFlop}},
      {"Ph4_towel.png", Art::Towel, {}, 0, 2},
      {"Ph4_spray.png", Art::Emoji, {kLotion}},
      {"Ph4_bucket.png", Art::Emoji, {kBucket}},
      {"Ph4_mask.png", Art::Emoji, {kMask}},
      {"Ph4_basketball.png", Art::Emoji, {kBasketball}},
      {"Ph4_tube01.png", Art::Emoji, {kRing}, Tint, 4},
      {"Ph4_tube02.png", Art::Emoji, {kRing}, Tint, 6},
      {"Ph4_tube03.png", Art::Emoji, {kRing}},
      {"Ph4toughtBubble.png", Art::Cloud},
      // Wanted items by tool number: 1 tube 03, 2 cap, 3 bucket, 4 sun spray,
      // 5 water gun, 6 tube 01, 7 basketball, 8 towel, 9 mask, 10 flippers, 11 tube 02.
      {"Ph4_Hint_Tool1.png", Art::Emoji, {kRing}},
      {"Ph4_Hint_Tool2.png", Art::Emoji, {kCap}},
      {"Ph4_Hint_Tool3.png", Art::Emoji, {kBucket}},
      {"Ph4_Hint_Tool4.png", Art::Emoji, {kLotion}},
      {"Ph4_Hint_Tool5.png", Art::Emoji, {kWaterGun}},
      {"Ph4_Hint_Tool6.png", Art::Emoji, {kRing}, Tint, 4},
      {"Ph4_Hint_Tool7.png", Art::Emoji, {kBasketball}},
      {"Ph4_Hint_Tool8.png", Art::Towel, {}, 0, 2},
      {"Ph4_Hint_Tool9.png", Art::Emoji, {kMask}},
      {"Ph4_Hint_Tool10.png", Art::Emoji, {kFlipFlop}},
      {"Ph4_Hint_Tool11.png", Art::Emoji, {kRing}, Tint, 6},
      // Drag copies: 1 gun, 2 flippers, 3 towel, 4 bucket, 5 spray, 6 mask, 7 ball, 8..10 tubes.
      {"Ph4_UsedTool1.png", Art::Emoji, {kWaterGun}},
      {"Ph4_UsedTool2.png", Art::Emoji, {kFlipFlop}},
      {"Ph4_UsedTool3.png", Art::Towel, {}, 0, 2},
      {"Ph4_UsedTool4.png", Art::Emoji, {kBucket}},
      {"Ph4_UsedTool5.png", Art::Emoji, {kLotion}, 0, 0, -45},
      {"Ph4_UsedTool6.png", Art::Emoji, {kMask}},
      {"Ph4_UsedTool7.png", Art::Emoji, {kBasketball}},
      {"Ph4_UsedTool8.png", Art::Emoji, {kRing}, Small | Grey},
      {"Ph4_Air_tube003.png", Art::Emoji, {kRing}, Small},
      {"Ph4_Used_tube03.png", Art::Emoji, {kRing}},
      {"Ph4_UsedTool9.png", Art::Emoji, {kRing}, Small | Grey | Tint, 4},
      {"Ph4_Air_tube001.png", Art::Emoji, {kRing}, Small | Tint, 4},
      {"Ph4_Used_tube01.png", Art::Emoji, {kRing}, Tint, 4},
      {"Ph4_UsedTool10.png", Art::Emoji, {kRing}, Small | Grey | Tint, 6},
      {"Ph4_Air_tube002.png", Art::Emoji, {kRing}, Small | Tint, 6},
      {"Ph4_Used_tube02.png", Art::Emoji, {kRing}, Tint, 6},
      {"Ph4_bucket-in-hand.png", Art::Emoji, {kBucket}},
      {"Ph4_Char_flipper-R.png", Art::Emoji, {kFlipFlop}},
      {"Ph4_Char_flipper-L.png", Art::Emoji, {kFlipFlop}, Mirror},
      {"Ph4_Char_mask01.png", Art::Emoji, {kGoggles}},
      {"Ph4_Char_mask02.png", Art::Emoji, {kMask}},
      {"Ph4_Char_towel0*.png", Art::Towel, {}, 0, 0, 1},
      {"*-cap0*.png", Art::Emoji, {kCap}, Tint | Pattern},
      {"Pannel_cap0*.png", Art::Emoji, {kCap}, Tint | Pattern},
      {"Pannel_towel0*.png", Art::Towel},

      // ---- level 5: the corridor ----
      {"phase5_bg-ipad01.png", Art::Corridor},
      {"phase5_iphn_bg01.png", Art::Corridor},
      {"phase5_bg-ipad0.png", Art::WallStrip},
      {"phase5_iphn_bg0.png", Art::WallStrip},
      {"phase5_part1.png", Art::WallStrip},
      {"phase5_iphn_part1.png", Art::WallStrip},
      {"phase5_part2.png", Art::WallStrip},
      {"phase5_iphn_part2.png", Art::WallStrip},
      {"phase5_bg-ipad02.png", Art::WallStrip},
      {"phase5_bg-ipad03 (2).png", Art::WallStrip},
      {"phase5_iphn_bg03 (2).png", Art::WallStrip},
      {"phase5_out_bg-ipad02.png", Art::Grass},
      {"phase5_iphn_bg02.png", Art::Grass},
      {"phase5_L-door.png", Art::Emoji, {kDoor}},
      {"phase5_R-door.png", Art::Emoji, {kDoor}, Mirror},
      {"phase5_iphn_door-L.png", Art::Emoji, {kDoor}},
      {"phase5_iphn_door-R.png", Art::Emoji, {kDoor}, Mirror},
      {"rug.png", Art::Cover, {}, 0, 1},
      {"character.png", Art::Emoji, {kStanding}},
      {"error.png", Art::Emoji, {kCross}},
      {"phase5_level02-01.png", Art::Emoji, {kSuitcase}},
      {"phase5_level03.png", Art::Emoji, {kTrolley}},
      {"phase5level05-01.png", Art::Emoji, {kBroom}},
      {"phase5_level04-01.png", Art::Emoji, {kBucket}},
      {"phase5_level02-02.png", Art::Emoji, {kPot}},
      {"level06-01.png", Art::Emoji, {kBasket}},
      {"new6.png", Art::Emoji, {kLamp}},
      {"level06-02.png", Art::Emoji, {kTeddy}},

      // ---- level 6: the front desk ----
      {"phase_6_background_02.png", Art::Desk},
      {"phase_6_background_01.png", Art::Desk, {}, 0, 3},
      {"phase_6_door_bg.png", Art::Desk, {}, 0, 9},
      {"phase_6_iphone_background_01.png", Art::Desk, {}, 0, 3},
      {"phase_6_iphone_background_02.png", Art::Desk},
      {"phase_6_iphone_door_bg.png", Art::Desk, {}, 0, 9},
      {"phase_6_door_left.png", Art::Emoji, {kDoor}},
      {"phase_6_door_right.png", Art::Emoji, {kDoor}, Mirror},
      {"phase_6_iphone_door_left.png", Art::Emoji, {kDoor}},
      {"phase_6_iphone_door_right.png", Art::Emoji, {kDoor}, Mirror},
      {"phase_6_bag0*.png", Art::Emoji, {kSuitcase}, Tint},
      {"phase_6_trolly_back.png", Art::Trolley},
      {"phase_6_trolly_up.png", Art::Rail},
      {"Phase_6_hand.png", Art::Emoji, {0x1F91A}},
      {"Phase_6_shadow.png", Art::Shadow},
      {"Phase_6_monitor.png", Art::Screen, {}, 0, 12},  // the bezel fills the box: the guest stands behind it
      {"Phase_6_monitor_screensaver0*.png", Art::Screen, {kHotel, kPalm, kStar, kSun}},
      {"phase_6_scener_close.png", Art::Screen, {kMagnifier}, 0, 12},
      {"phase_6_scener_open.png", Art::Screen, {kBook}, 0, 8},
      {"phase_6_sceningLight.png", Art::Glow},
      {"phase_6_card_printer_down.png", Art::Emoji, {kPrinter}},
      {"phase_6_card_printer_up01.png", Art::Emoji, {kPrinter, kCard}, Spare},
      {"phase_6_card01.png", Art::Emoji, {kCard}},
      {"phase_6_card_hand.png", Art::Emoji, {kKey}},
      {"phase_6_passport_close.png", Art::Emoji, {kBook}},
      {"phase_6_passport_open.png", Art::Emoji, {kBook, kIdCard}, Spare},
      {"phase_6_passport_hand.png", Art::Emoji, {kBook}, Mirror},
      {"phase_6_selection_shadow.png", Art::Shadow},
      {"phase_6_selection_monitor.png", Art::Emoji, {kComputer}},
      {"phase_6_screen.png", Art::Screen, {kClipboard}, 0, 2},
      {"phase_6_passport_scan.png", Art::Screen, {kIdCard}, 0, 8},
      {"small_caracter_*.png", Art::Emoji, {kGirl, kWoman, kBoy, kChild, kMan, 0x1F471}},
      {"phase_6_stamp.png", Art::Emoji, {kCheck}},
      {"phase_6_room.png", Art::Screen, {kKey}, 0, 9},
      {"phase_6_bed0*.png", Art::Screen, {kBed, kCouch, kLamp}},
      {"phase_6_smoking_1.png", Art::Screen, {kSmoking}, 0, 12},
      {"phase_6_smoking_2.png", Art::Screen, {kNoSmoking}, 0, 4},
      {"phase_6_food0*.png", Art::Screen, {kBurger, kSalad, kPizza}},
      {"hint_popup.png", Art::Cloud},
      {"hint_room*.png", Art::Emoji, {kKey}, Tint},
      {"hint_bed*.png", Art::Emoji, {kBed, kCouch, kLamp}},
      {"hint_smoking_1.png", Art::Emoji, {kSmoking}},
      {"hint_smoking_2.png", Art::Emoji, {kNoSmoking}},
      {"hint_food*.png", Art::Emoji, {kBurger, kSalad, kPizza}},
      {"phase_6_sign_bg.png", Art::Board, {}, 0, 12},
      {"phase_6_sign_box.png", Art::Frame, {}, 0, 12, 5},
      {"phase_6_trash_button.png", Art::Button, {kTrash}, 0, 1},
      {"phase_6_right_button.png", Art::Button, {kCheck}, 0, 4},

      // ---- level 7: the bedroom ----
      {"Phase7_floor0*.png", Art::Floor},
      {"Phase7_iphonefloor0*.png", Art::Floor},
      {"Phase7_wall0*.png", Art::Wall},
      {"Phase7_iphonewall0*.png", Art::Wall},
      {"Phase7_window_background.png", Art::Sky},
      {"Phase7_window0*.png", Art::Emoji, {kWindow}, Tint},
      {"Phase7_door0*.png", Art::Door},
      {"Phase7_bed_back_part0*.png", Art::Headboard},
      {"Phase7_bed0*.png", Art::BedFront},
      {"Phase7_lamp0*.png", Art::Lamp},
      {"Phase7_table0*.png", Art::Table},
      {"Phase7_button1.png", Art::Button, {kBed}, 0, 7},
      {"Phase7_button2.png", Art::Button, {kDoor}, 0, 9},
      {"Phase7_button3.png", Art::Button, {kWindow}, 0, 2},
      {"Phase7_button4.png", Art::Button, {kPalette}, 0, 4},
      {"Phase7_button5.png", Art::Button, {kCouch}, 0, 5},
      {"Phase7_button6.png", Art::Button, {kBulb}, 0, 3},
      {"Phase7_Pannel_bed0*.png", Art::BedFront},
      {"Phase7_Pannel_floor0*.png", Art::Floor},
      {"Phase7_Pannel_window0*.png", Art::Emoji, {kWindow}, Tint},
      {"Phase7_Pannel_wall0*.png", Art::Swatch},
      {"Phase7_Pannel_bed_back_part0*.png", Art::Headboard},
      {"Phase7_Pannel_Lamp0*.png", Art::Lamp},

      // ---- level 8: first aid ----
      {"ipad_background03.png", Art::Sky},
      {"i5_ph8_background03.png", Art::Sky},
      {"Ph8_background01.png", Art::Clinic},
      {"i5_ph8_background01.png", Art::Clinic},
      {"Ph8_background02.png", Art::Curtains, {}, 0, 8},
      {"i5_ph8_background02.png", Art::Curtains, {}, 0, 8},
      {"Ph8_door01.png", Art::Door, {}, 0, 0, 2},
      {"phase8_door0*.png", Art::Door, {}, 0, 0, 1},
      {"Ph8_photo_frame.png", Art::Emoji, {kPicture}},
      {"Ph8_board.png", Art::Emoji, {kClipboard}},
      {"Ph8_chair.png", Art::Emoji, {kChair}},
      {"Ph8_table.png", Art::Table, {}, 0, 9},
      {"phase3_tray.png", Art::Board, {}, 0, 12},
      {"phase3_testtube_body.png", Art::LabMachine, {kBlood}},
      {"phase3_testtube_on_button.png", Art::Button, {kPlay}, 0, 4},
      {"phase3_tube_stand_part02.png", Art::Emoji, {kTestTube}},
      {"phase3_tube_stand_ani01.png", Art::Emoji, {kTestTube, kBlood}, Spare},
      {"phase3_tube_stand_ani02.png", Art::Emoji, {kTestTube, kDrop}, Spare},
      {"phase3_tube_cap.png", Art::Emoji, {kRedCircle}},
      {"blood_popup_panel.png", Art::Screen, {kBlood}, 0, 7},
      {"phase8_tweezers_injury0*.png", Art::Emoji, {kBee, kLeaf, kStar, kDrop}, Small},
      {"phase3_bump.png", Art::Emoji, {kRedCircle}, Faint},
      {"phase3_syringe_injury.png", Art::Emoji, {kRedCircle}, Small},
      {"pahse_3_jar_up0*.png", Art::Emoji, {kJar}, Wobble},
      {"oxygen_injury_use_boy01.png", Art::Emoji, {kLungs}, Grey},
      {"pahse_3_oxygen_injury_use_boy01.png", Art::Emoji, {kLungs, kStar}, Spare},
      {"pahse_3_oxygen_injury_boy0*.png", Art::Emoji, {kLungs, kHurt}},
      {"phase3_spray_injury_face.png", Art::Stain, {}, 0, 1},
      {"phase3_spray_injury_body.png", Art::Stain, {}, 0, 2},
      {"pahse8_cast.png", Art::Emoji, {kBone}},
      {"phase3_bandage_injury.png", Art::Emoji, {kBlood}},
      {"phase3_bandage_patti_full.png", Art::Emoji, {kBandage}},
      {"phase3_bandage_patti.png", Art::Emoji, {kBandage}, Small},
      {"phase8_panel.png", Art::Board, {}, 0, 1},
      {"phase3_ice_bag.png", Art::Emoji, {kIce}},
      {"phase3_syringe_panel.png", Art::Emoji, {kSyringe}},
      {"phase3_tweezers.png", Art::Emoji, {kPen}, 0, 0, 45},
      {"phase3_tweezers_use.png", Art::Emoji, {kPen}, Mirror, 0, 45},
      {"phase3_panel_hammer.png", Art::Emoji, {kHammer}},
      {"phase3_oxygen_bottle_panel.png", Art::Emoji, {kExtinguisher}},
      {"phase3_spoon_full.png", Art::Emoji, {kSpoon, kPill}, Spare},
      {"phase3_spray01.png", Art::Emoji, {kLotion}, 0, 0, -45},
      {"phase3_xray_panel.png", Art::Emoji, {kXray}},
      {"phase3_bandage_roll.png", Art::Emoji, {kBandage}},
      {"phase3_syringe01.png", Art::Emoji, {kSyringe}, Grey, 0, -45},
      {"phase3_syringe02.png", Art::Emoji, {kSyringe, kDrop}, Spare, 0, -45},
      {"phase3_syringe03.png", Art::Emoji, {kSyringe, kBlood}, Spare, 0, -45},
      {"phase3_syringe04.png", Art::Emoji, {kSyringe}, 0, 0, -45},
      {"phase3_tweezers_use_uppart.png", Art::Emoji, {kPen}},
      {"phase3_hammer_use.png", Art::Emoji, {kHammer}},
      {"oxygen_phase3_mask.png", Art::Emoji, {kMask}},
      {"phase3_oxygen_bottle_use.png", Art::Emoji, {kExtinguisher}},
      {"i5_ph8_new_oxygen_bottle_use.png", Art::Emoji, {kExtinguisher}, Mirror},
      {"phase3_spoon_empty_use.png", Art::Emoji, {kSpoon}},
      {"syrup_phase3_use.png", Art::Emoji, {kJuice}},
      {"phase8_syrup_bottle.png", Art::Emoji, {kJuice}},
      {"scalaton (2).png", Art::Emoji, {kSkull, kBone}, Spare},
      {"skeleton_girl_break.png", Art::Emoji, {kBone, kZap}, Spare},
      {"phase3_xray_use01.png", Art::Emoji, {kXray}},
      {"phase3_xray_use02.png", Art::Emoji, {kXray}, Mirror},
  };
  // The table is a static local, built on the first call and kept until the program ends. Callers
  // may therefore hold this reference, and playRule() can hand out pointers to single rules.
  // Turning it into a plain local, or returning a copy, would leave those pointers dangling.
  return rules;
}

// The wire popup's halves and whole wires run between where the game puts
// their plugs and the middle where they are broken (the sprites' and plugs'
// positions, turned into each picture's own pixels).
bool playWireRun(const std::string& name, WireRun& out) {
  // Each run is x0, y0, x1, y1, loose, with y growing downwards. Left half 1 goes from its plug at
  // (6, 78) to its loose end at (144, 59), so it climbs 19 pixels to the right; right half 1
  // starts at its plug at x 294 and goes left to 166. The whole wires run from left to right, red
  // from (23, 54) to (390, 8), and have loose false since both ends are plugs. The numbers are
  // fixed pixels and nothing here scales them, so a picture given another size in the manifest
  // needs new ones.
  static const std::vector<std::pair<const char*, WireRun>> runs = {
      {"phase3_wire_left_side1.png", {6, 78, 144, 59, true}},   {"phase3_wire_left_side2.png", {21, 145, 132, 130, true}},
      {"phase3_wire_left_side3.png", {6, 286, 140, 281, true}}, {"phase3_wire_right_side1.png", {294, 12, 166, 34, true}},
      {"phase3_wire_right_side2.png", {294, 78, 166, 134, true}}, {"phase3_wire_right_side3.png", {294, 235, 164, 281, true}},
      {"phase3_wire_red-full.png", {23, 54, 390, 8, false}},   {"phase3_wire_blue-full.png", {92, 149, 389, 78, false}},
      {"phase3_wire_yellow-full.png", {65, 280, 378, 229, false}}};
  // The names here are compared in full, while the table covers the halves with a star. A new
  // phase3_wire_left_side4.png would get Art::Wire from the table but find no run here until a
  // line is added above. The comparison is between a std::string and a C string, so it looks at
  // the characters and not at the pointers.
  for (const auto& [n, run] : runs)
    if (name == n) {
      // The result is written on a match and nowhere else. For an unknown name the caller's
      // WireRun stays as it was, and since WireRun has no default values, that may mean
      // uninitialised numbers; the return value has to be tested before they are read.
      out = run;
      return true;
    }
  // Reached for every name that isn't one of the nine wire pictures, so false is an ordinary
  // answer here and not an error.
  return false;
}

// Walks the table from the top and stops at the first pattern that fits, so the order of the rows
// in playRules() decides between overlapping rules. The pointer leads into that table: it stays
// valid for the rest of the run, and the caller must not delete it.
const Rule* playRule(const std::string& name) {
  // The loop variable has to be a reference: with a copy, &r would be the address of a local that
  // is gone after the return. FNM_NOESCAPE makes a backslash an ordinary character. No other flag
  // is given, so case counts (Phase3_ and phase3_ are different prefixes), a star also crosses a
  // slash, and the brackets in names such as "scalaton (2).png" stand for themselves. Square
  // brackets and question marks would still act as wildcards. Any result but 0, an error from
  // fnmatch included, counts as no match.
  for (const Rule& r : playRules())
    if (fnmatch(r.glob, name.c_str(), FNM_NOESCAPE) == 0) return &r;
  // A name without a rule ends here, and so does a misspelt one: several globs keep odd spellings
  // such as pahse_3_ or Phaase3_, and correcting one in the table alone would send its picture
  // here. Callers must test for null before using the rule.
  return nullptr;
}

// Gathers the code points from the rules and not from the constants above. An emoji written
// straight into a rule, such as 0x1F448 for the hint hand, is therefore included, while a constant
// named in no rule adds nothing. An emoji that drawing code picks by itself, without a rule
// listing it, would be absent from the result.
std::vector<char32_t> playEmoji() {
  // The set drops repeats, as many rules share an emoji, and keeps the code points in rising
  // order. The result is thus the same list whatever the order of the rules.
  std::set<char32_t> all;
  // Rules with an empty emoji list, such as those for Sky or Water, insert an empty range and add
  // nothing. For the others the whole list goes in, both the choices taken in turn and the second
  // emoji of a Spare rule.
  for (const Rule& r : playRules()) all.insert(r.emoji.begin(), r.emoji.end());
  // The braces pick the vector's range constructor, because set iterators can't be turned into
  // char32_t values; the result holds the set's contents, not two elements.
  return {all.begin(), all.end()};
}

// Decides from the manifest entry's shape and family alone. The picture's name and its rule play
// no part, so adding or changing a row in the table can't alter the answer.
bool keepsTestShape(const Entry& e) {
  // The shapes iris and white count in any family, but lineart counts only when the family is
  // lineart too. An entry with shape lineart in another family gives false. The inner brackets
  // hold that pair of tests together; the family test must not spread to iris and white, or they
  // would stop being kept.
  return e.shape == "iris" || e.shape == "white" ||
         (e.shape == "lineart" && e.family == "lineart");
}

}  // namespace packgen
