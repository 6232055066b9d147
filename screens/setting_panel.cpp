/*
 * Builds the level overlay's seven menu items and turns taps on them into scene changes, sound
 * switches or a shared snapshot. setSettingPanel has to run first: showing, enabling and tapping
 * do nothing until panelMenu exists. The items share one callback, ActionOnSettingPanel, which
 * picks the action by tag and uses busy flags against repeated taps. The switch and page state
 * lives in globals such as music, vocal_Sound and Which_Page, so it carries over from one level's
 * overlay to the next.
 */
#include "screens/setting_panel.h"

#include <cstdio>

#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "bridge/demo_class.h"
#include "core/director.h"
#include "core/log.h"
#include "gfx/render_texture.h"
#include "gfx/texture_cache.h"
#include "input/menu.h"
#include "screens/level_entries.h"
#include "screens/level_screen.h"
#include "screens/screen_util.h"
#include "toolkit/scene_change.h"
#include "toolkit/transition_round_fade.h"

namespace {

// How far right the resting panel items are parked.
constexpr float kParked = 100000;
// Where the row of OpenSettingPanel starts: the toggle's laid-out x.
constexpr float kRowStartX = 50;

}  // namespace

SettingPanel* SettingPanel::create() { return tide::makeAutoreleased<SettingPanel>(); }

bool SettingPanel::init() { return Layer::init(); }

tide::MenuItemImage* SettingPanel::item(int tag) const {
  // The panel tags are consecutive, so the tag gives the slot: 1003 - 1000 = 3, the voice item.
  if (tag >= kToggleTag && tag <= kShareTag) return panelButtons[tag - kToggleTag];
  if (tag == kPreviousTag) return previousButton;
  if (tag == kNextTag) return nextButton;
  return nullptr;
}

void SettingPanel::setSettingPanel(bool, bool, int mode) {
  // Leaving before anything is built keeps panelMenu null, which built() reads as an empty
  // overlay.
  if (isPopupopen) return;
  panelMode = mode;
  const float x = POSX(), y = POSY();
  const tide::Size win = tide::Director::get().getWinSize();
  const tide::Vec2 corner(50 * x, win.height - 50 * y);
  auto cb = [this](tide::Ref* sender) { ActionOnSettingPanel(sender); };
  for (int i = 1; i <= 5; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Setting_%d.png", i);
    tide::MenuItemImage* it = screens::imageItem(name, cb);
    it->setScale(x, x);
    // Gives 1000 to 1004, the numbering item() relies on to find a slot.
    it->setTag(999 + i);
    it->setPosition(corner);
    panelButtons[i - 1] = it;
  }
  previousButton = screens::imageItem("Setting_back.png", cb);
  previousButton->setScale(x, x);
  previousButton->setTag(kPreviousTag);
  // Scale 0 hides the arrow on the first level while the pointer stays valid for the menu and the
  // layout below.
  if (Which_Page == 1) previousButton->setScale(0);
  nextButton = screens::imageItem("Setting_back.png", cb);
  // The negative x scale mirrors the previous arrow's picture, so both arrows use one file.
  nextButton->setScale(-x, y);
  nextButton->setTag(kNextTag);
  if (RunningPhase == 8) nextButton->setScale(0);

  panelMenu = tide::Menu::createWithArray({panelButtons[1], panelButtons[2], panelButtons[3],
                                           panelButtons[4], panelButtons[0], previousButton,
                                           nextButton});
  // The arrows are placed from the toggle's laid-out spot, so this must come before the toggle is
  // parked. With POSX() 1, a toggle 80 wide and I5_Width 0, t.x is 50, previous lands at 50 - 80 +
  // 180 = 150 and next at 50 - 80 + 1000 = 970.
  tide::MenuItemImage* toggle = panelButtons[0];
  const tide::Vec2 t = toggle->getPosition();
  const float w = toggle->getBoundingBox().size.width;
  previousButton->setPosition(t.x - w + 180, t.y);
  nextButton->setPosition(t.x - w + 1000 + 2 * float(I5_Width), t.y);
  panelMenu->setPosition(isIphone5 ? -90.0f : 0.0f, 0);
  addChild(panelMenu, 0);

  // A new overlay starts with the normal pictures, so switches already off in the globals have to
  // be shown again here.
  if (music == 0) screens::setNormalPicture(panelButtons[2], "Setting_sound-off.png");
  if (vocal_Sound == 0) screens::setNormalPicture(panelButtons[3], "Setting_vocal-off.png");
  // Works only now that panelMenu is set. All four items go off, then home alone is moved back to
  // the corner and enabled.
  setPanelItemsEnabled(false);
  for (tide::MenuItemImage* it : panelButtons) it->setPosition(win.width - 50 + kParked, corner.y);
  panelButtons[1]->setPosition(corner);
  panelButtons[1]->setEnabled(true);
}

void SettingPanel::HideSettingPanel() {
  if (built()) panelMenu->setVisible(false);
}

void SettingPanel::ShowSettingPanel() {
  if (built()) panelMenu->setVisible(true);
}

void SettingPanel::setPanelItemsEnabled(bool on) {
  if (!built()) return;
  // Starts at home, so the toggle is left out; panelMenu is set after the items, so built() also
  // covers these pointers.
  for (int tag = kHomeTag; tag <= kShareTag; ++tag) item(tag)->setEnabled(on);
}

void SettingPanel::DisabledPanel() { setPanelItemsEnabled(false); }

void SettingPanel::EnabledPanel() { setPanelItemsEnabled(true); }

void SettingPanel::enableLater(float) { EnabledPanel(); }

void SettingPanel::OpenSettingPanel() {
  if (!built()) return;
  tide::MenuItemImage* home = panelButtons[1];
  // A scale action still running would overwrite the scale set next, and the row below is spaced
  // by the scaled width.
  home->stopAllActions();
  if (Phase3_enter)
    home->setScale(1, 1);
  else
    home->setScale(POSX(), POSX());
  DisabledPanel();
  // A second call restarts the 2 s wait instead of keeping the earlier timer. The slide takes 1 s,
  // so the items stay disabled for another second after they come to rest.
  unschedule("SettingPanel::EnabledPanel");
  scheduleOnce({[this](float dt) { enableLater(dt); }, "SettingPanel::EnabledPanel"}, 2.0f);
  const float y0 = tide::Director::get().getWinSize().height - 50 * POSY();
  tide::MenuItemImage* row[5] = {panelButtons[1], panelButtons[2], panelButtons[3],
                                 panelButtons[4], previousButton};
  for (int j = 1; j <= 5; ++j) {
    tide::MenuItemImage* it = row[j - 1];
    it->stopAllActions();
    // Each target uses the item's own scaled width. For items 80 wide the first stops at 50 + 88 =
    // 138 and the fifth at 50 + 440 = 490.
    float to = kRowStartX + 1.1f * float(j) * it->getBoundingBox().size.width;
    it->runAction(tide::EaseBackOut::create(tide::MoveTo::create(1, tide::Vec2(to, y0))));
  }
}

void SettingPanel::NextButtonPulse(float toX, float toY, float backX, float backY) {
  if (!nextButton) return;
  nextButton->runAction(tide::RepeatForever::create(tide::Sequence::create(
      {tide::ScaleTo::create(0.3, toX, toY), tide::ScaleTo::create(0.3, backX, backY)})));
}

void SettingPanel::ActionOnSettingPanel(tide::Ref* sender) {
  auto* it = dynamic_cast<tide::MenuItemImage*>(sender);
  if (!it || isPopupopen || !built()) return;
  tide::AudioEngine& audio = tide::AudioEngine::get();
  switch (it->getTag()) {
    case kHomeTag:
      // A second tap during the fade ends here instead of starting another scene change.
      if (homeBusy) return;
      homeBusy = true;
      DisabledPanel();
      audio.stopAllEffects();
      screens::playEffect("Other button.mp3");
      // The level's own timers keep running during the fade.
      changeSceneWithFade("SettingPanel", 1.0f, [] { return LevelScreen::scene(); });
      break;
    case kMusicTag:
      if (music == 1) {
        music = 0;
        // The music is muted by volume, not stopped, so switching it on again needs no new start.
        audio.setBackgroundMusicVolume(0);
        screens::playEffect("Other button.mp3");
        screens::setNormalPicture(it, "Setting_sound-off.png");
      } else {
        music = 1;
        screens::playEffect("Other button.mp3");
        audio.setBackgroundMusicVolume(1);
        screens::setNormalPicture(it, "Setting_3.png");
      }
      break;
    case kVoiceTag:
      if (vocal_Sound == 1) {
        vocal_Sound = 0;
        screens::setNormalPicture(it, "Setting_vocal-off.png");
        audio.setEffectsVolume(0);
      } else {
        // The volume goes up before the click is played, so that the click is heard; switching
        // voice off plays none.
        vocal_Sound = 1;
        screens::setNormalPicture(it, "Setting_4.png");
        audio.setEffectsVolume(1);
        screens::playEffect("Other button.mp3");
      }
      break;
    case kShareTag:
      if (!shareBusy) share();
      break;
    case kPreviousTag:
    case kNextTag: {
      const bool next = it->getTag() == kNextTag;
      bool& busy = next ? nextBusy : previousBusy;
      if (busy) return;
      character = 0;
      busy = true;
      // The page moves first so that the checks below look at the target level. If that level has
      // no scene, the step is undone and the flag cleared: next on level 5 tries 6, then returns
      // to 5 and can be tapped again.
      Which_Page += next ? 1 : -1;
      if (Which_Page < 1) {
        Which_Page = 1;
        return;
      }
      if (Which_Page >= 9) {
        Which_Page = 8;
        return;
      }
      // A level not built yet opens nothing, and the running level goes on as it was.
      if (const LevelEntry* e = levels::entry(Which_Page); !e || !e->scene) {
        tide::log("levels", "level %d is not built yet", Which_Page);
        Which_Page += next ? -1 : 1;
        busy = false;
        return;
      }
      // Only the level layer's own timers stop; actions run on.
      if (tide::Node* level = getParent()) level->unscheduleAllCallbacks();
      // The next arrow's x scale stays negative throughout, or the tap animation would flip the
      // mirrored picture.
      if (next) {
        const float sx = Phase3_enter ? 1.0f : POSX(), sy = Phase3_enter ? 1.0f : POSY();
        it->runAction(tide::Sequence::create({tide::ScaleTo::create(0.1, -0.9f * sx, 0.9f * sy),
                                              tide::ScaleTo::create(0.1, -sx, 1.1f * sy)}));
      } else {
        const float s = DesignMean();
        it->runAction(tide::Sequence::create(
            {tide::ScaleTo::create(0.1, Phase3_enter ? 0.9f : 0.9f * s),
             tide::ScaleTo::create(0.1, Phase3_enter ? 1.0f : s)}));
      }
      audio.stopAllEffects();
      screens::playEffect("Other button.mp3");
      DisabledPanel();
      goToLevel(Which_Page);
      break;
    }
    default:
      break;
  }
}

// Sets the globals for the new level before asking for its scene, and captures p by value so the
// builder does not depend on this call's frame. Phase3_enter survives only a move to level 3.
void SettingPanel::goToLevel(int p) {
  RunningPhase = p;
  if (p != 3) Phase3_enter = false;
  if (p == 5) keyLevelValue = 1;
  changeSceneWithFade("SettingPanel", 1.0f, [p] { return levels::makeScene(p); });
}

// Draws the parent level into an off-screen canvas and passes it to the host only if the file was
// saved. shareBusy blocks further taps until touch_mange clears it 3 s later, whether or not
// saving worked.
void SettingPanel::share() {
  screens::playEffect("Other button.mp3");
  shareBusy = true;
  tide::TextureCache::get().removeAllTextures();
  const tide::Size win = tide::Director::get().getWinSize();
  float w = 1024, h = 768;
  tide::Vec2 at(512, 384);
  if (!Phase3_enter) {
    float dw = 0, dh = 0;
    // The conditional picks which variable gets the 88, so the longer side grows: a 1024 x 768
    // window gives a 1112 x 768 canvas.
    if (isIphone5) (win.width > win.height ? dw : dh) = 88;
    w = float(int(win.width + dw));
    h = float(int(win.height + dh));
    at = tide::Vec2(win.width / 2, win.height / 2);
  }
  tide::RenderTexture* canvas = tide::RenderTexture::create(w, h);
  tide::Node* level = getParent();
  bool saved = false;
  if (canvas && level) {
    canvas->setPosition(at);
    // The level is drawn at scale 1 and then gets its own scale back. This layer is a child of the
    // level, so it is hidden first to keep the buttons out of the picture.
    const float sx = level->getScaleX(), sy = level->getScaleY();
    level->setScale(1, 1);
    setVisible(false);
    canvas->begin();
    canvas->visit(level);
    canvas->end();
    level->setScale(sx, sy);
    // The file is written before the host hears of it.
    saved = canvas->saveToFile(demoClass::kSnapshotFile, true);
  }
  setVisible(true);
  scheduleOnce(TIDE_TIMER(SettingPanel::touch_mange), 3.0f);
  if (saved)
    demoClass::Open_Share_Sheet();
  else
    tide::logLine("SettingPanel", std::string("snapshot ") + demoClass::kSnapshotFile +
                                      " was not saved: not shared");
}

void SettingPanel::touch_mange(float) { shareBusy = false; }
