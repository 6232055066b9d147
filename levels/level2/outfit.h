#pragma once
// The cleaner's outfit, shared by the dress-up scene and the room-cleaning
// scene: three categories (dress, apron, shoes) of six designs each, shown by
// swapping whole pictures into named slots of her skeleton. The chosen designs
// live in the outfit globals `dress_check`, `cap_check` and `shose_check`
// (app/globals.h); the dress-up scene writes them, the room reads them once.
#include <cstddef>

class AnimatedSkeleton;

// The apron is the `cap` category of the outfit globals.
enum class OutfitCategory { Dress = 0, Apron = 1, Shoes = 2 };

// Which scene dresses her: the slot rotations differ between the two.
enum class OutfitScene { DressUp, Room };

struct OutfitSlot {
  const char* slot;         // a slot of the "cleaner" skeleton, spelled as there
  OutfitCategory category;
  const char* pattern;      // the slot picture, %d = the design number 1..6
  float dressUpRotation;    // degrees
  float roomRotation;
};

// The seven slots in the order they are dressed.
extern const OutfitSlot OutfitSlotTable[7];
constexpr std::size_t kOutfitSlotCount = 7;
constexpr int kOutfitDesigns = 6;

// The outfit global of a category, and its default design (4, 5, 1).
int& outfitGlobal(OutfitCategory c);
int outfitDefault(OutfitCategory c);

// One texture swap per slot of `c`, with design n, scale 1 and the scene's
// rotation. A null cleaner or a design outside 1..6 changes nothing.
void applyOutfitCategory(AnimatedSkeleton* cleaner, OutfitCategory c, int n, OutfitScene scene);
// All three categories, each with its design.
void applyOutfit(AnimatedSkeleton* cleaner, int dress, int apron, int shoes, OutfitScene scene);
// The room's dressing: the three outfit globals, read now, at the room rotation.
void dressFromOutfitGlobals(AnimatedSkeleton* cleaner);
