#pragma once
// The room-cleaning scene in a test: the level fixture with the room's player.
#include <memory>
#include <string>

#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level_fixture.h"
#include "levels/roomcleaning/room_player.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

namespace roomtest {

using leveltest::centre;
using leveltest::currentAnimation;

inline std::string textureOf(const tide::Sprite* s) { return s->textureSourceName(); }

class Room : public leveltest::LevelFixture<phase2_bad_room_view> {
 protected:
  void SetUp() override { startRoom(); }
  const char* shotsVariable() const override { return "BV_ROOM_SHOTS"; }

  void startRoom(tide::HeadlessConfig config = bvtest::gameConfig()) {
    startWith(std::move(config), [] { return phase2_bad_room_view::scene(); });
    if (level) p = std::make_unique<RoomPlayer>(*d, level);
  }

  // Particle systems of a file among the scene layer's children.
  int systems(const char* file) const {
    int n = 0;
    for (tide::Node* c : level->getChildren())
      if (auto* s = dynamic_cast<tide::ParticleSystem*>(c)) n += s->getFile() == file;
    return n;
  }
  // The scene's timer of that callback is pending.
  bool pending(const std::string& callback) const {
    return level->isScheduled("phase2_bad_room_view::" + callback);
  }

  // The whole scene with the checks a child would notice on the way.
  void playThrough(bool shots);

  std::unique_ptr<RoomPlayer> p;
};

}  // namespace roomtest
