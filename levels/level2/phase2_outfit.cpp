// Level 2: picking a design. A tap flies a preview onto the cleaner and arms
// the category's apply step, which swaps the design into her slots with a
// sparkle and, for even designs, a praise. A tap on what she already wears
// takes the category back to its default at once.

#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level2/phase2.h"
#include "levels/level2/phase2_layout.h"
#include "toolkit/design_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/moods.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using levelkit::tagOf;
using namespace phase2layout;

namespace {

// The praise clips by the draw's low three bits, each with its guard.
struct Praise {
  const char* clip;
  float guard;
};
const Praise kPraise[8] = {{"GREAT CHOICE .mp3", 1.0f}, {"LOVELY COLOR .mp3", 1.0f},
                           {"FANTASTIC .mp3", 0.8f},    {"THA'S AWESOME .mp3", 1.0f},
                           {"AW VERY GOOD .mp3", 1.0f}, {"IT'S SO FUNKY .mp3", 1.0f},
                           {"IT'S SO FUNKY .mp3", 1.0f}, {"VERY STYLISH .mp3", 1.0f}};

Vec2 plusI5(Vec2 p) { return levelkit::phoneAt(p.x, p.y); }

const Vec2 kBurstAt[3] = {kDressLanding, kApronFrontLanding, kShoesLanding};

}  // namespace

void phase_2::dress_Panel_Touch(Ref* item) { itemTap(OutfitCategory::Dress, item); }
void phase_2::cap_Panel_Touch(Ref* item) { itemTap(OutfitCategory::Apron, item); }
void phase_2::shose_Panel_Touch(Ref* item) { itemTap(OutfitCategory::Shoes, item); }

void phase_2::applyShown() {
  applyOutfit(cleaner, dressChoice, capChoice, shoesChoice, OutfitScene::DressUp);
}

void phase_2::itemTap(OutfitCategory c, Ref* item) {
  const int n = tagOf(item);
  if (n < 1 || n > kOutfitDesigns) return;
  chosenFlag(c) = true;
  scheduleOnce(TIDE_TIMER(phase_2::Phase_Complete), 0.5f);
  cleaner->clearTracks();
  applyShown();
  cleaner->addAnimation(1, "Lookaround_Left", false);
  outfitGlobal(c) = n;
  hintAnimation->HideHint();
  levelkit::playClip("tap button.mp3");

  std::vector<MenuItemImage*>& items = itemsOf(c);
  if (shownChoice(c) == n) {  // she wears it already: back to the default
    const int d = outfitDefault(c);
    for (int i = 1; i <= kOutfitDesigns; ++i) {
      items[i]->stopAllActions();
      items[i]->setScale(1);
    }
    applyOutfitCategory(cleaner, c, d, OutfitScene::DressUp);
    shownChoice(c) = d;
    levelkit::breatheChosen(items.data(), kOutfitDesigns, d);
    return;
  }
  levelkit::breatheChosen(items.data(), kOutfitDesigns, n);  // the others keep their scale
  flyPreview(c, n);
  if (c == OutfitCategory::Dress)
    scheduleOnce(TIDE_TIMER(phase_2::ch_dress), kApplyDelay[0]);
  else if (c == OutfitCategory::Apron)
    scheduleOnce(TIDE_TIMER(phase_2::ch_cap), kApplyDelay[1]);
  else
    scheduleOnce(TIDE_TIMER(phase_2::ch_shose), kApplyDelay[2]);
  shownChoice(c) = n;
}

void phase_2::flyPreview(OutfitCategory c, int n) {
  using levelkit::flyCopy;
  using levelkit::numbered;
  const int ci = static_cast<int>(c);
  const std::string picture = numbered(kPreviewPattern[ci], n);
  switch (c) {
    case OutfitCategory::Dress:  // waits half a second at the finger
      flyCopy(dressPreview, touchPoint, picture, 0.5, plusI5(kDressLanding), 0.5);
      break;
    case OutfitCategory::Apron:
      flyCopy(apronFrontPreview, touchPoint, picture, 0.3, plusI5(kApronFrontLanding), 0.5, 0);
      flyCopy(apronBackPreview, touchPoint, numbered(kApronBackPattern, n), 0.3,
              plusI5(kApronBackLanding), 0.5, 0);
      break;
    case OutfitCategory::Shoes:
      flyCopy(shoesPreview, touchPoint, picture, 0.3, plusI5(kShoesLanding), 0.1, 0);
      break;
  }
}

void phase_2::ch_dress(float) { applyStep(OutfitCategory::Dress); }
void phase_2::ch_cap(float) { applyStep(OutfitCategory::Apron); }
void phase_2::ch_shose(float) { applyStep(OutfitCategory::Shoes); }

void phase_2::applyStep(OutfitCategory c) {
  const int g = outfitGlobal(c);
  if (g % 2 == 0) soud();
  choiceBurstAt = plusI5(kBurstAt[static_cast<int>(c)]);
  partcil_dressup();
  if (c == OutfitCategory::Dress)
    levelkit::hideCopies({dressPreview});
  else if (c == OutfitCategory::Apron)
    levelkit::hideCopies({apronFrontPreview, apronBackPreview});
  else
    levelkit::hideCopies({shoesPreview});
  applyOutfitCategory(cleaner, c, g, OutfitScene::DressUp);
}

void phase_2::soud() {
  if (praiseBusy) return;
  praiseBusy = true;
  const Praise& p = kPraise[levelkit::drawRow(8)];  // the draw's low three bits
  levelkit::playClip(p.clip);
  runAction(
      Sequence::create({DelayTime::create(p.guard), CallFunc::create([this] { changevalues(); })}));
}

void phase_2::changevalues() { praiseBusy = false; }

void phase_2::partcil_dressup() {
  levelkit::playClip("PARTICLE.mp3");
  // Every apply step bursts anew; a finished burst leaves the layer.
  levelkit::addBurst(this, "Tool_Completion_Particle.plist", choiceBurstAt, 15);
}
