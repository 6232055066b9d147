/*
 * Turns a design number per category into texture swaps on the cleaner's skeleton, driven by one
 * slot table. The dressing calls all end in applyOutfitCategory, which picks the category's rows,
 * builds each picture name and sets it with the scene's rotation. The outfit globals carry the
 * choice between scenes.
 */
#include "levels/level2/outfit.h"

#include <cstdio>

#include "app/globals.h"
#include "toolkit/skeleton_texture.h"

const OutfitSlot OutfitSlotTable[7] = {
    {"Dress", OutfitCategory::Dress, "phase2_character_dress-front0%d.png", -90, 0},
    {"Dress_Back_Part", OutfitCategory::Dress, "phase2_character_dress-back0%d.png", -90, 0},
    {"R_Slive", OutfitCategory::Dress, "phase2_dress-front0%d-R.png", 80, 0},
    {"Aron_Front", OutfitCategory::Apron, "phase2_character_aron-front0%d.png", 90, 0},
    {"Aron_Back", OutfitCategory::Apron, "phase2_character_aron-back0%d.png", 90, 0},
    {"L_shoes", OutfitCategory::Shoes, "shoes0%d-L.png", 90, 0},
    {"R_Shoes", OutfitCategory::Shoes, "shoes0%d-R.png", 90, 0},
};

// Returns a reference, so callers can assign a pick straight into the global. Values outside the
// enum land on shoes.
int& outfitGlobal(OutfitCategory c) {
  switch (c) {
    case OutfitCategory::Dress:
      return dress_check;
    case OutfitCategory::Apron:
      return cap_check;
    case OutfitCategory::Shoes:
    default:
      return shose_check;
  }
}

int outfitDefault(OutfitCategory c) {
  // Indexed by the enum's value, so the order must stay dress, apron, shoes.
  static const int defaults[3] = {4, 5, 1};
  return defaults[static_cast<int>(c)];
}

void applyOutfitCategory(AnimatedSkeleton* cleaner, OutfitCategory c, int n, OutfitScene scene) {
  if (!cleaner || n < 1 || n > kOutfitDesigns) return;
  for (const OutfitSlot& row : OutfitSlotTable) {
    // Apron design 5 matches two rows and loads phase2_character_aron-front05.png and
    // phase2_character_aron-back05.png.
    if (row.category != c) continue;
    char picture[64];
    std::snprintf(picture, sizeof picture, row.pattern, n);
    const float rotation = scene == OutfitScene::DressUp ? row.dressUpRotation : row.roomRotation;
    cleaner->setTexture(picture, row.slot, 1, 1, rotation);
  }
}

void applyOutfit(AnimatedSkeleton* cleaner, int dress, int apron, int shoes, OutfitScene scene) {
  applyOutfitCategory(cleaner, OutfitCategory::Dress, dress, scene);
  applyOutfitCategory(cleaner, OutfitCategory::Apron, apron, scene);
  applyOutfitCategory(cleaner, OutfitCategory::Shoes, shoes, scene);
}

void dressFromOutfitGlobals(AnimatedSkeleton* cleaner) {
  applyOutfit(cleaner, dress_check, cap_check, shose_check, OutfitScene::Room);
}
