#pragma once
// Plays the game's application headless over the placeholder pack, and puts the
// game's globals back to their start values around each test.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_application.h"
#include "app/globals.h"
#include "core/director.h"
#include "core/scene.h"
#include "driver/headless_driver.h"
#include "levels/game_globals.h"

namespace bvtest {

// Every game global back to its start value (levels' own state included).
inline void resetGlobals() { resetGameGlobals(); }

inline tide::HeadlessConfig gameConfig() {
  tide::HeadlessConfig c;
  c.assetDirs = {BV_PACK_DIR};
  return c;
}

// A driver over the game; the globals are reset first unless the caller set
// some for the game to start with (the level fixture resets at its own start).
inline std::unique_ptr<tide::HeadlessDriver> makeDriver(tide::HeadlessConfig c = gameConfig(),
                                                        bool resetFirst = true) {
  if (resetFirst) resetGlobals();
  return std::make_unique<tide::HeadlessDriver>(
      std::move(c), [] { return std::make_unique<GameApplication>(); });
}

// Runs the launch's first frame, then swaps the splash for an empty scene (so
// that nothing of the screens runs meanwhile) and returns it once it runs.
inline tide::Scene* emptyScene(tide::HeadlessDriver& d) {
  d.step(1);
  tide::Director::get().replaceScene(tide::Scene::create());
  d.step(1);
  return d.runningScene();
}

// The records of kind `ev` whose `key` field equals `value`.
inline std::vector<nlohmann::json> recordsWhere(tide::HeadlessDriver& d, const std::string& ev,
                                                const std::string& key, const std::string& value) {
  std::vector<nlohmann::json> out;
  for (auto& r : d.trace().records(ev))
    if (r.contains(key) && r[key] == value) out.push_back(r);
  return out;
}

inline std::size_t logCount(tide::HeadlessDriver& d, const std::string& text) {
  return recordsWhere(d, "log", "text", text).size();
}

}  // namespace bvtest
