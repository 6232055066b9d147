#pragma once
// The colouring layer of the level-3 paint popup. It loads a line-art picture
// over a paint background, keeps every pixel in memory and lets the child
// colour it: a tap fills the region under the finger with the current colour (a
// block flood fill on a 5-pixel lattice that spares the line art), and in brush
// mode a finger stroke paints a square brush along its path. The picture is
// shown through a Texture2DMutable that is rewritten and uploaded after each
// change. Layer point (x, y) is pixel (x, y) of every picture array.
//
// The arrays hold at most 1030 x 770 pixels; a larger picture is logged and
// cropped to them.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/scene.h"
#include "core/types.h"

namespace tide {
class Image;
class RenderTexture;
class Sprite;
}  // namespace tide

class Texture2DMutable;

class FloodFill : public tide::Layer {
 public:
  static constexpr int kArrayWidth = 1030;
  static constexpr int kArrayHeight = 770;
  static constexpr int kUndoEntries = 1000;

  // One full-picture array of colours, indexed (x, y); stored row by row.
  class PixelArray {
   public:
    bool allocate();
    tide::Color4B& operator()(int x, int y) { return data_[std::size_t(y) * kArrayWidth + x]; }
    const tide::Color4B& operator()(int x, int y) const {
      return data_[std::size_t(y) * kArrayWidth + x];
    }
    tide::Color4B* row(int y) { return &data_[std::size_t(y) * kArrayWidth]; }
    const tide::Color4B* row(int y) const { return &data_[std::size_t(y) * kArrayWidth]; }
    tide::Color4B* data() { return data_.get(); }
    const tide::Color4B* data() const { return data_.get(); }

   private:
    std::unique_ptr<tide::Color4B[]> data_;
  };

  static FloodFill* create();
  // A new scene holding a new layer.
  static tide::Scene* scene();
  FloodFill();
  ~FloodFill() override;
  bool init() override;
  const char* typeName() const override { return "FloodFill"; }

  // Loads a line-art picture over the paint background; replaces the nodes and
  // textures of the previous picture, keeps the colour state and the undo lists.
  void createTexture(const char* lineArtFile);
  // Pattern mode: filled areas show the tinted pattern picture.
  void createTexture(const char* patternFile, const char* lineArtFile, tide::Color4B tint,
                     bool patternMode);

  // Takes the colour of the palette index the popup chose.
  void choise_color();
  void setColor(tide::Color4B color, bool eraser);
  tide::Color4B getColor() const { return fillColor; }
  void setTapDelay(float seconds) { tapDelay = seconds; }
  // Values of 1 or less are ignored.
  void setBorderOffset(int offset);
  tide::Vec2 getPoint() const { return tide::Vec2(0, 0); }

  void TouchOn();
  void TouchOff();
  // Tap fill at touchLocation.
  void Touch_Action();
  void bruch_main() {}
  // A fill at touchLocation without the tap's sound and tests.
  void rand_compelt();
  // Back to the picture as loaded.
  void Restore_Texture();
  // Re-captures the background into the picture texture, then a tap fill.
  void RefreshTexture();
  // Pushes the last fill onto the undo lists (a ring of 1000 entries).
  void Add_Action();
  // Undoes the newest entry of the undo lists.
  void UndoColor();

  void floodFill41(int x, int y);
  void floodFill41_Undo(int x, int y);
  bool CheckBorder(int x, int y) const;
  bool CheckColor(int x, int y) const;
  bool CheckColor_Undo(int x, int y) const;
  // One-shot timer of the brush sound.
  void sound_manage_work();

  bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  // ---- state (read by the popup and by tests) -------------------------------------
  tide::Image* readbackImage = nullptr;
  int brushSoundBusy = 0;
  unsigned brushSoundId = 0;
  bool pictureLoaded = false;
  tide::Sprite* background = nullptr;
  bool strokeStarted = false;
  // The square brush and its marker: the popup sets its scale and visibility.
  tide::Sprite* brushCursor = nullptr;
  tide::Vec2 brushOrigin;
  tide::Vec2 strokeLast, strokeCurrent;
  tide::Color4B seedColor{0, 0, 0, 0};
  tide::Vec2 touchLocation;
  int borderOffset = 4;
  float tapDelay = 0.6f;
  bool eraser = false;
  bool filled = false;
  tide::Sprite* lineArt = nullptr;
  tide::Size pictureSize;
  tide::RenderTexture* captureTexture = nullptr;
  PixelArray picturePixels;
  PixelArray linePixels;
  PixelArray patternPixels;
  PixelArray undoPatternPixels;
  PixelArray lastFillPixels;
  Texture2DMutable* pictureTexture = nullptr;
  Texture2DMutable* patternTexture = nullptr;
  Texture2DMutable* undoPatternTexture = nullptr;
  tide::Sprite* pictureSprite = nullptr;
  tide::Color4B fillColor{250, 37, 146, 255};
  int undoCount = 0;
  tide::Vec2 undoPoints[kUndoEntries];
  tide::Color4B undoColors[kUndoEntries];
  tide::Color4B undoColor{0, 0, 0, 0};
  tide::Color4B lastFillColor{0, 0, 0, 0};
  tide::Vec2 lastFillPoint;
  bool patternMode = false;
  std::string patternFile, patternLineArtFile;
  tide::Color4B patternTint{0, 0, 0, 0};

  // The part of the picture the arrays hold: the picture's size cropped to them.
  int fillWidth() const { return fillW_; }
  int fillHeight() const { return fillH_; }

 private:
  // Removes the previous picture's nodes and releases its textures.
  void dropPicture();
  // Sets the cropped size from pictureSize (logging a crop).
  void setPictureSize(tide::Size size);
  // Draws `nodes` into `target` and returns its read-back pixels (rows from the
  // canvas's top), or an empty vector when nothing could be read.
  std::vector<uint8_t> capture(tide::RenderTexture* target, std::initializer_list<tide::Node*> nodes,
                               tide::Image** keepImage);
  // A new mutable RGBA texture of w x h holding a copy of `rgba` (zeros when short).
  Texture2DMutable* makeTexture(const std::vector<uint8_t>& rgba, int w, int h);
  // Reads a texture's pixels into an array over the cropped picture.
  void readPixels(Texture2DMutable* texture, PixelArray& into);
  // Builds the tinted pattern capture into `texture` and `pixels`.
  void buildPattern(tide::Color4B tint, Texture2DMutable*& texture, PixelArray& pixels,
                    bool storeLineArt);
  // Every pixel whose loaded red is below 50 takes its loaded colour back.
  void restoreLineArt();
  // The picture into pictureTexture, then one upload.
  void writePicture();
  // A picture on this layer with its lower-left corner at the origin, or null.
  tide::Sprite* addCornerPicture(const std::string& file, float sx, float sy);
  // A capture canvas of w x h on this layer, centred at `at`, or null.
  tide::RenderTexture* addCapture(int w, int h, tide::Vec2 at);
  // The line art, centred on `picture` and upside down like it, or null.
  static tide::Sprite* addLineArt(tide::Sprite* picture, const std::string& file);
  // The loaded picture's dark pixels (red below 50), which the line-art restore keeps.
  void listDarkPixels();
  // The sprite that shows pictureTexture at design scale, written and uploaded.
  void showPicture();
  void copyPicture(const PixelArray& from, PixelArray& to);
  void lockTouchForTapDelay();
  // A block of the fill: the pixels of the seed colour in the clipped square.
  void fillBlock(int x0, int x1, int y0, int y1);
  void undoBlock(int x0, int x1, int y0, int y1);

  int fillW_ = 0, fillH_ = 0;
  std::vector<int32_t> darkPixels_;  // indices of the line art (loaded red below 50)
  std::vector<std::pair<int, int>> pending_;  // lattice points still to visit
  uint32_t seedKey_ = 0;
  tide::Sprite* patternSprite_ = nullptr;
  tide::RenderTexture* patternCapture_ = nullptr;
};
