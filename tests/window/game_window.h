#pragma once
// A window test that plays the game: its driver, the scene drawn whole to
// compare the window with, and the game's state cleared after each test.
#include <memory>

#include "app/game_fixture.h"
#include "core/director.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "window_support.h"

namespace windowtest {

class GameWindowTest : public WindowTest {
 protected:
  void TearDown() override {
    d_.reset();
    if (whole_) whole_->release();
    tide::Director::reset();
    tide::TextureCache::get().removeAllTextures();
    WindowTest::TearDown();
    bvtest::resetGlobals();
  }

  // The scene drawn and presented as the game's window loop does; the design size.
  tide::Size presentScene() {
    tide::Director& dir = tide::Director::get();
    const tide::Size design = dir.getWinSize();
    ctx_->beginScreen(design.width, design.height);
    dir.drawScene(*ctx_);
    ctx_->present();
    return design;
  }

  std::unique_ptr<tide::HeadlessDriver> d_;
  tide::Texture2D* whole_ = nullptr;  // the whole redraw, made by the test
};

}  // namespace windowtest
