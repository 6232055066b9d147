/*
 * Colours a picture by flood fills and brush strokes on a copy of its pixels in memory. A
 * createTexture() call draws the background and line art into a render texture, reads it back and
 * fills pictureTexture, picturePixels and the unpainted linePixels from it. A touch samples the
 * seed colour from pictureTexture; Touch_Action() or rand_compelt() then fills picturePixels from
 * the touch point, puts the dark line pixels back and copies the array to the texture. Array and
 * texture must therefore agree between touches. Add_Action() stores the last fill's point and
 * colour, and UndoColor() paints from such an entry.
 */
#include "toolkit/flood_fill.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "app/globals.h"
#include "audio/audio_engine.h"
#include "core/log.h"
#include "core/random.h"
#include "gfx/image.h"
#include "gfx/render_texture.h"
#include "gfx/sprite.h"
#include "gfx/texture_cache.h"
#include "input/touch.h"
#include "toolkit/texture2d_mutable.h"
#include "toolkit/touch_layer.h"

using namespace tide;

static_assert(sizeof(Color4B) == 4, "colours are copied as RGBA bytes");

namespace {

constexpr const char* kBackground = "phase3_back_ground_picbg01 (2).png";
constexpr const char* kPatternBackground = "WhiteBoard_plain.png";
constexpr const char* kBrush = "White_square1.png";
constexpr const char* kTapSound = "color fill tap.mp3";
constexpr const char* kBrushSound = "color paint.mp3";
// Red 254 keeps this colour's key different from pure white's, so an eraser tap on a white area
// still counts as a fill and is not turned away as the same colour.
constexpr Color4B kEraserColor{254, 255, 255, 255};
constexpr std::size_t kArrayPixels = std::size_t(FloodFill::kArrayWidth) * FloodFill::kArrayHeight;

// The palette's colours, indexes 3 to 10.
constexpr Color4B kPalette[8] = {
    {204, 30, 204, 255}, {240, 255, 51, 255},  {153, 255, 51, 255}, {54, 255, 51, 255},
    {51, 51, 255, 255},  {153, 51, 255, 255}, {178, 102, 255, 255}, {102, 255, 178, 255},
};

// r, g and b of a colour as one word: its first three bytes, as a little-endian
// load of the pixel gives them.
inline uint32_t rgbKey(const Color4B& c) {
  // Alpha is left out, so colours that differ only in alpha count as equal. {250, 37, 146, 255}
  // gives 0x9225FA.
  return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16;
}
inline bool noZeroChannel(const Color4B& c) { return c.r != 0 && c.g != 0 && c.b != 0; }

}  // namespace

bool FloodFill::PixelArray::allocate() {
  // The nothrow form turns a lack of memory into a null pointer, which init() reports and answers
  // by failing.
  data_.reset(new (std::nothrow) Color4B[kArrayPixels]);
  if (!data_) return false;
  std::fill_n(data_.get(), kArrayPixels, Color4B{0, 0, 0, 0});
  return true;
}

// ---- creation -----------------------------------------------------------------------

FloodFill* FloodFill::create() { return makeAutoreleased<FloodFill>(); }

Scene* FloodFill::scene() {
  Scene* s = Scene::create();
  // When the layer cannot be made the scene is still returned, only empty.
  if (FloodFill* layer = create()) s->addChild(layer);
  return s;
}

FloodFill::FloodFill() = default;

FloodFill::~FloodFill() {
  // These four are held by a reference of this class and are not child nodes, so nothing else here
  // lets them go.
  if (pictureTexture) pictureTexture->release();
  if (patternTexture) patternTexture->release();
  if (undoPatternTexture) undoPatternTexture->release();
  if (readbackImage) readbackImage->release();
}

bool FloodFill::init() {
  if (!Layer::init()) return false;
  for (PixelArray* a : {&picturePixels, &linePixels, &patternPixels, &undoPatternPixels,
                        &lastFillPixels}) {
    if (!a->allocate()) {
      log("FloodFill", "cannot allocate the picture arrays");
      return false;
    }
  }
  for (int i = 0; i < kUndoEntries; ++i) undoColors[i] = Color4B{0, 0, 0, 0};
  // Room for the walks' pending points; the stack is kept between fills, so its memory is reused.
  pending_.reserve(4096);
  TouchOn();
  TextureCache::get().removeUnusedTextures();
  TextureCache::get().removeAllTextures();
  borderOffset = 4;
  tapDelay = 0.6f;
  brushSoundBusy = 0;
  fillColor = Color4B{250, 37, 146, 255};

  brushCursor = Sprite::create(kBrush);
  if (!brushCursor) brushCursor = Sprite::create();  // paints nothing, but stays usable
  brushCursor->setPosition(454 * POSX(), 474 * POSY());
  // With the anchor at its lower left corner the brush's position is the corner of its stamp,
  // which is how onTouchMoved() reads it.
  brushCursor->setAnchorPoint(Vec2(0, 0));
  brushCursor->setOpacity(0);
  brushCursor->setVisible(false);
  addChild(brushCursor, -1);

  readbackImage = new (std::nothrow) Image();
  return readbackImage != nullptr;
}

void FloodFill::setPictureSize(Size size) {
  // Two sizes are kept: pictureSize as given, which captures and textures are made from, and
  // fillW_ by fillH_, cropped to the arrays, which bounds the loops over pixels.
  pictureSize = size;
  int w = std::max(0, int(size.width)), h = std::max(0, int(size.height));
  if (w > kArrayWidth || h > kArrayHeight)
    log("FloodFill", "picture of %dx%d is larger than %dx%d: cropped", w, h, kArrayWidth,
        kArrayHeight);
  fillW_ = std::min(w, kArrayWidth);
  fillH_ = std::min(h, kArrayHeight);
}

void FloodFill::dropPicture() {
  // The pointer is taken by reference, so the member itself becomes null and a second drop does
  // nothing.
  auto drop = [](auto*& node) {
    if (node) node->removeFromParent();
    node = nullptr;
  };
  drop(background);
  drop(captureTexture);
  drop(pictureSprite);
  drop(patternSprite_);
  drop(patternCapture_);
  lineArt = nullptr;  // went with the background (or the pattern sprite)
  for (Texture2DMutable** t : {&pictureTexture, &patternTexture, &undoPatternTexture}) {
    if (*t) (*t)->release();
    *t = nullptr;
  }
  darkPixels_.clear();
  // With a zero size no point passes CheckBorder() or the range test in Touch_Action(), so touches
  // paint nothing until a picture is loaded.
  setPictureSize(Size());
}

std::vector<uint8_t> FloodFill::capture(RenderTexture* target, std::initializer_list<Node*> nodes,
                                        Image** keepImage) {
  // Stays empty when there is no target or the read-back fails; makeTexture() then yields a
  // texture of zero bytes.
  std::vector<uint8_t> rgba;
  if (!target) return rgba;
  target->begin();
  for (Node* n : nodes)
    if (n) target->visit(n);
  target->end();
  Image* image = target->newImage(true);
  if (!image) {
    log("FloodFill", "the picture could not be read back");
    return rgba;
  }
  // The bytes are copied out first, because the image may be released just below. With keepImage
  // the caller's old image is released and the new one takes its place, reference included.
  rgba.assign(image->getData(), image->getData() + image->getDataLen());
  if (keepImage) {
    if (*keepImage) (*keepImage)->release();
    *keepImage = image;
  } else {
    image->release();
  }
  return rgba;
}

Texture2DMutable* FloodFill::makeTexture(const std::vector<uint8_t>& rgba, int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  std::size_t len = std::size_t(w) * h * 4;
  // Zeroed memory and the smaller of the two lengths below let `rgba` be shorter or longer than
  // the picture. A 4 by 2 picture needs 32 bytes; if 20 arrive, the last three pixels stay zero.
  void* buffer = std::calloc(len, 1);
  if (!buffer) return nullptr;
  std::memcpy(buffer, rgba.data(), std::min(len, rgba.size()));
  auto* texture = new (std::nothrow) Texture2DMutable();
  if (!texture || !texture->initWithData(buffer, PixelFormat::RGBA8888, unsigned(w), unsigned(h),
                                         Size(float(w), float(h)))) {
    if (texture) texture->release();
    // The buffer is freed here only after a failed init; after a good one the texture works on it
    // through getTexData().
    std::free(buffer);
    return nullptr;
  }
  texture->apply();
  return texture;
}

void FloodFill::readPixels(Texture2DMutable* texture, PixelArray& into) {
  // A null texture leaves the array as it was.
  if (!texture) return;
  // The texture's rows are pixel rows from the bottom: a row copy per y.
  const auto* src = static_cast<const Color4B*>(texture->getTexData());
  // Texture rows and array rows can differ in length, so the copy goes row by row, each side with
  // its own stride, and stops at the smaller width and height.
  const int stride = texture->getPixelsWide();
  const int w = std::min(fillW_, stride), h = std::min(fillH_, texture->getPixelsHigh());
  for (int y = 0; y < h; ++y) std::memcpy(into.row(y), src + std::size_t(y) * stride, w * 4);
}

void FloodFill::writePicture() {
  if (!pictureTexture) return;
  auto* dst = static_cast<Color4B*>(pictureTexture->getTexData());
  const int stride = pictureTexture->getPixelsWide();
  const int w = std::min(fillW_, stride), h = std::min(fillH_, pictureTexture->getPixelsHigh());
  for (int y = 0; y < h; ++y) std::memcpy(dst + std::size_t(y) * stride, picturePixels.row(y), w * 4);
  // Called once after all rows, so a fill costs one update of the texture and not one per row.
  pictureTexture->apply();
}

void FloodFill::copyPicture(const PixelArray& from, PixelArray& to) {
  for (int y = 0; y < fillH_; ++y) std::memcpy(to.row(y), from.row(y), fillW_ * 4);
}

// Puts the picture's lower left corner on the layer's origin, so that pixel and layer coordinates
// start at the same point.
Sprite* FloodFill::addCornerPicture(const std::string& file, float sx, float sy) {
  Sprite* picture = Sprite::create(file);
  if (!picture) return nullptr;
  picture->setScale(sx, sy);
  picture->setPosition(0, 0);
  picture->setAnchorPoint(Vec2(0, 0));
  addChild(picture);
  return picture;
}

RenderTexture* FloodFill::addCapture(int w, int h, Vec2 at) {
  RenderTexture* canvas = RenderTexture::create(float(w), float(h));
  if (!canvas) return nullptr;
  addChild(canvas);
  canvas->setPosition(at);
  return canvas;
}

Sprite* FloodFill::addLineArt(Sprite* picture, const std::string& file) {
  Sprite* art = Sprite::create(file);
  if (!art) return nullptr;
  // `picture` must not be null. The art is centred in the picture's own coordinates, so it follows
  // the picture's scale, and it is flipped like the background it lies on.
  const Size size = picture->getContentSize();
  art->setPosition(size.width / 2, size.height / 2);
  picture->addChild(art);
  art->setFlippedY(true);
  return art;
}

void FloodFill::listDarkPixels() {
  // Reads linePixels, so that array must be filled first. Dark is judged by red alone, below 50,
  // and each entry is a flat array index: x = 7 in row 2 is stored as 2 * kArrayWidth + 7.
  darkPixels_.clear();
  for (int y = 0; y < fillH_; ++y) {
    const Color4B* row = linePixels.row(y);
    for (int x = 0; x < fillW_; ++x)
      if (row[x].r < 50) darkPixels_.push_back(y * kArrayWidth + x);
  }
}

void FloodFill::showPicture() {
  // pictureTexture must exist by now. The sprite is flipped because the rows were read back from
  // an upside-down drawing, so the two flips cancel out on screen.
  pictureSprite = Sprite::createWithTexture(pictureTexture);
  pictureSprite->setScale(POSX(), POSY());
  pictureSprite->setAnchorPoint(Vec2(0, 0));
  addChild(pictureSprite);
  writePicture();
  pictureSprite->setFlippedY(true);
}

void FloodFill::createTexture(const char* lineArtFile) {
  // The old nodes and textures go first, since everything below assigns these members anew. Each
  // early return then leaves the later ones null.
  dropPicture();
  pictureLoaded = true;

  background = addCornerPicture(kBackground, 1, 1);
  if (!background) return;  // reported by the engine; nothing to colour
  background->setFlippedY(true);

  const Size size = background->getContentSize();
  lineArt = lineArtFile ? addLineArt(background, lineArtFile) : nullptr;
  setPictureSize(size);
  const int w = int(size.width), h = int(size.height);

  // The background is anchored at its corner, so half its size is added to get its centre, where
  // the render texture goes.
  const Vec2 centre = background->getPosition() + Vec2(size.width / 2, size.height / 2);
  captureTexture = addCapture(w, h, centre);
  if (!captureTexture) return;
  // Both pictures are drawn upside down, so read-back row y is picture row y
  // counted from the bottom.
  std::vector<uint8_t> rgba = capture(captureTexture, {background, lineArt}, &readbackImage);

  pictureTexture = makeTexture(rgba, w, h);
  if (!pictureTexture) {
    log("FloodFill", "cannot make the picture texture for %s", lineArtFile ? lineArtFile : "(null)");
    return;
  }
  // The read-back picture goes three ways: picturePixels is painted on, linePixels stays unpainted
  // for restoreLineArt() and Restore_Texture(), and lastFillPixels holds the picture as of the
  // last fill.
  readPixels(pictureTexture, picturePixels);
  copyPicture(picturePixels, linePixels);
  copyPicture(picturePixels, lastFillPixels);
  listDarkPixels();

  showPicture();
}

void FloodFill::buildPattern(Color4B tint, Texture2DMutable*& texture, PixelArray& pixels,
                             bool storeLineArt) {
  // The pattern's nodes and the texture passed in are replaced, not reused. Texture and array come
  // as a pair: createTexture() passes the fill's pair and UndoColor() the undo's, so an undo
  // leaves the fill pattern as it is.
  if (patternSprite_) patternSprite_->removeFromParent();
  if (patternCapture_) patternCapture_->removeFromParent();
  patternSprite_ = nullptr;
  patternCapture_ = nullptr;
  if (texture) texture->release();
  texture = nullptr;

  patternSprite_ = addCornerPicture(patternFile, POSX(), POSY());
  if (!patternSprite_) return;
  patternSprite_->setColor(Color3B{tint.r, tint.g, tint.b});
  Sprite* art = addLineArt(patternSprite_, patternLineArtFile);
  // An undo makes its new art the current lineArt; the first build leaves the background's art in
  // that place.
  if (storeLineArt) lineArt = art;

  const int w = int(POSX() * pictureSize.width), h = int(POSY() * pictureSize.height);
  Vec2 at = storeLineArt && art ? art->getPosition() : background ? background->getPosition() : Vec2();
  patternCapture_ = addCapture(w, h, at + Vec2(pictureSize.width / 2, pictureSize.height / 2));
  if (!patternCapture_) return;
  std::vector<uint8_t> rgba = capture(patternCapture_, {patternSprite_}, nullptr);
  // If no texture comes out, readPixels() does nothing and `pixels` keeps its former contents.
  texture = makeTexture(rgba, w, h);
  readPixels(texture, pixels);
  // The nodes served only to be captured. The tinted pattern is used from `pixels`, so nothing of
  // it may show over the picture.
  patternSprite_->setVisible(false);
  patternCapture_->setVisible(false);
  if (storeLineArt && art) art->setVisible(false);
}

void FloodFill::createTexture(const char* patternFileName, const char* lineArtFile, Color4B tint,
                              bool mode) {
  dropPicture();
  // Seed sampling needs a loaded picture; without it a pattern picture could
  // never be filled.
  pictureLoaded = true;
  patternMode = mode;
  patternFile = patternFileName ? patternFileName : "";
  patternLineArtFile = lineArtFile ? lineArtFile : "";
  patternTint = tint;

  background = addCornerPicture(kPatternBackground, POSX(), POSY());
  if (!background) return;
  const Size size = background->getContentSize();
  setPictureSize(size);
  lineArt = addLineArt(background, patternLineArtFile);
  const int w = int(size.width), h = int(size.height);
  const Vec2 centre = background->getPosition() + Vec2(size.width / 2, size.height / 2);
  captureTexture = addCapture(w, h, centre);
  if (!captureTexture) return;
  // The line art comes in as the background's child and is not listed by itself.
  std::vector<uint8_t> rgba = capture(captureTexture, {background}, &readbackImage);
  pictureTexture = makeTexture(rgba, w, h);
  if (!pictureTexture) return;
  readPixels(pictureTexture, picturePixels);
  copyPicture(picturePixels, linePixels);
  listDarkPixels();

  showPicture();

  // Comes after setPictureSize(), because the pattern's capture takes its size from pictureSize.
  buildPattern(patternTint, patternTexture, patternPixels, false);
  captureTexture->setVisible(false);
}

// ---- colour state -------------------------------------------------------------------

void FloodFill::setColor(Color4B color, bool eraserOn) {
  eraser = eraserOn;
  // While the eraser is on, the passed colour is ignored.
  fillColor = eraserOn ? kEraserColor : color;
}

void FloodFill::choise_color() {
  int index;
  // The texture mode goes before the flood-fill mode when both flags are set, and with neither set
  // the colour stays as it is.
  if (rand_texture_work) {
    TextureCache::get().removeUnusedTextures();
    index = rand_color_choise;
  } else if (flood_fil) {
    log("FloodFill", "flood fill  =%d", flood_fill_color_choise);
    index = flood_fill_color_choise;
  } else {
    return;
  }
  // Index 3 takes kPalette[0] and index 10 takes kPalette[7]; an index outside that range changes
  // nothing.
  if (index >= 3 && index <= 10) setColor(kPalette[index - 3], false);
}

void FloodFill::setBorderOffset(int offset) {
  // An offset of 1 or less is ignored and the old one kept.
  if (offset > 1) borderOffset = offset;
}

// ---- touch --------------------------------------------------------------------------

void FloodFill::TouchOn() {
  if (!isTouchEnabled()) setTouchEnabled(true);
}

void FloodFill::TouchOff() {
  if (isTouchEnabled()) setTouchEnabled(false);
}

void FloodFill::lockTouchForTapDelay() {
  // Keeps a second tap from starting a fill until tapDelay seconds have passed, 0.6 as set in
  // init().
  TouchOff();
  scheduleOnce(TimerCallback{[this](float) { TouchOn(); }, "TouchOn"}, tapDelay);
}

bool FloodFill::onTouchBegan(Touch* touch, Event*) {
  touchLocation = touchInNode(this, touch);
  if (paint_work_problem_solve) {
    // The seed is taken here, before any fill, and from the texture and not the array. The fill
    // later compares array pixels with it, so a texture lagging behind the array would give a seed
    // that matches nothing.
    if (pictureLoaded && pictureTexture) seedColor = pictureTexture->pixelAt(touchLocation);
    if (rand_texture_work) {
      brushCursor->setVisible(true);
      strokeLast = strokeCurrent = touchLocation;
    } else {
      brushCursor->setVisible(false);
    }
  }
  return true;
}

void FloodFill::onTouchMoved(Touch* touch, Event*) {
  touchLocation = touchInNode(this, touch);
  if (!rand_texture_work) {
    brushCursor->setVisible(false);
    return;
  }
  // A move with no stroke begun starts one at the finger, so its distance is 0 and it paints
  // nothing yet.
  if (!strokeStarted) {
    strokeStarted = true;
    strokeLast = strokeCurrent = touchLocation;
  }
  strokeCurrent = touchLocation;
  const float d = strokeLast.distance(strokeCurrent);
  // A shorter move leaves strokeLast alone, so tiny moves add up until the finger is more than one
  // unit away.
  if (d > 1) {
    const float sx = POSX(), sy = POSY();
    const bool inSoundRect = 195 * sx <= touchLocation.x && touchLocation.x <= 807 * sx &&
                             276 * sy <= touchLocation.y && touchLocation.y <= 674 * sy;
    const Size cursor = brushCursor->getContentSize();
    const float stampW = cursor.width * brushCursor->getScaleX();
    const float stampH = cursor.height * brushCursor->getScaleY();
    // One stamp per whole unit: for d = 3.6 there are three, at 0, 1 and 2 units from strokeLast.
    // The end point itself is left to the next segment, which starts there.
    const int steps = int(d);
    for (int i = 0; i < steps; ++i) {
      brushCursor->setPosition(strokeLast + (strokeCurrent - strokeLast) * (float(i) / d));
      if (inSoundRect) {
        // The busy flag lets one brush sound run at a time; sound_manage_work() stops it after
        // half a second and clears the flag, and the next stamp may start another.
        if (brushSoundBusy == 0) {
          brushSoundBusy = 1;
          brushSoundId = unsigned(AudioEngine::get().playEffect(kBrushSound));
          scheduleOnce(TimerCallback{[this](float) { sound_manage_work(); }, "sound_manage_work"},
                       0.5f);
        }
      } else {
        brushCursor->setVisible(false);
      }
      brushOrigin = brushCursor->getPosition();
      const int x0 = int(brushOrigin.x), y0 = int(brushOrigin.y);
      for (int px = x0; px < brushOrigin.x + stampW; ++px) {
        for (int py = y0; py < brushOrigin.y + stampH; ++py) {
          // Keeps the stamp inside the picture's margin, and with it both pixel writes inside
          // their arrays.
          if (!CheckBorder(px, py)) continue;
          Color4B& p = picturePixels(px, py);
          // A pixel with all three channels at 9 or below is taken for a line and left alone, so
          // strokes do not paint over the black outlines.
          if (p.r > 9 || p.g > 9 || p.b > 9) {
            p = fillColor;
            // Array and texture are written together, so the next seed sample and fill see the
            // stroke. The apply() for them waits until the whole move is painted.
            pictureTexture->setPixelAt(Vec2(float(px), float(py)), fillColor);
          }
        }
      }
    }
    strokeLast = strokeCurrent;
  }
  if (pictureTexture) pictureTexture->apply();
}

void FloodFill::onTouchEnded(Touch* touch, Event*) {
  touchLocation = touchInNode(this, touch);
  if (rand_texture_work) brushCursor->setVisible(false);
  if (rand_color) {
    GameRandom& r = GameRandom::get();
    // For a non-negative next() this gives 50 to 250: 401 % 201 is 200, which makes 250. No
    // channel is 0, so an area of this colour passes noZeroChannel() and can be filled again
    // later.
    uint8_t red = uint8_t(r.next() % 201 + 50);
    uint8_t green = uint8_t(r.next() % 201 + 50);
    uint8_t blue = uint8_t(r.next() % 201 + 50);
    fillColor = Color4B{red, green, blue, 255};
  }
}

void FloodFill::sound_manage_work() {
  brushSoundBusy = 0;
  AudioEngine::get().stopEffect(int(brushSoundId));
}

// ---- fills --------------------------------------------------------------------------

void FloodFill::restoreLineArt() {
  // Visits only the listed dark pixels, not the whole picture. It must run after a fill or undo
  // and before writePicture(), or lines painted over would show as gone.
  Color4B* pic = picturePixels.data();
  const Color4B* line = linePixels.data();
  for (int32_t i : darkPixels_) pic[i] = line[i];
}

void FloodFill::Touch_Action() {
  // Cleared first, because floodFill41() only ever sets it; afterwards it tells whether at least
  // one lattice point was coloured.
  filled = false;
  AudioEngine::get().playEffect(kTapSound);
  const int x = int(touchLocation.x), y = int(touchLocation.y);
  // The range test must come before the pixel read in the next line, which has no bounds check of
  // its own here.
  if (x < 0 || y < 0 || x >= fillW_ || y >= fillH_) return;
  if (rgbKey(picturePixels(x, y)) == rgbKey(fillColor)) return;
  floodFill41(x, y);
  // The pattern goes in by a second pass: the walk first paints flat fillColor, then pixels
  // carrying that red take the pattern pixel of the same place. The eraser keeps its flat colour.
  if (patternMode && !eraser) {
    for (int j = 0; j < fillH_; ++j) {
      Color4B* row = picturePixels.row(j);
      const Color4B* pattern = patternPixels.row(j);
      for (int i = 0; i < fillW_; ++i)
        if (row[i].r == fillColor.r) row[i] = pattern[i];
    }
  }
  // With nothing filled there is no texture update, no new last fill and no touch lock.
  if (!filled) return;
  restoreLineArt();
  writePicture();
  // This record is what Add_Action() stores, so it is made only once the fill has succeeded.
  copyPicture(picturePixels, lastFillPixels);
  lastFillColor = fillColor;
  lastFillPoint = touchLocation;
  lockTouchForTapDelay();
}

bool FloodFill::CheckBorder(int x, int y) const {
  // Both ends are strict: with borderOffset 4 and fillW_ 100, x may run from 5 to 95. Blocks reach
  // 4 pixels to each side, so at that offset they still lie inside the picture.
  return borderOffset < x && float(x) < float(fillW_ - borderOffset) && borderOffset < y &&
         float(y) < float(fillH_ - borderOffset);
}

bool FloodFill::CheckColor(int x, int y) const {
  const Color4B& p = picturePixels(x, y);
  return rgbKey(p) == rgbKey(seedColor) && noZeroChannel(p);
}

bool FloodFill::CheckColor_Undo(int x, int y) const {
  const Color4B& p = picturePixels(x, y);
  // A pixel is open while its red differs from the undo colour's, so painting a point closes it
  // and the walk ends. A zero channel, as in black lines, closes it as well.
  return p.r != undoColor.r && noZeroChannel(p);
}

void FloodFill::fillBlock(int x0, int x1, int y0, int y1) {
  // Both ends are inclusive and clipped to the picture, since a small borderOffset lets blocks
  // reach past the edge. For px = 3 the left block, -1 to 2, becomes 0 to 2.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, fillW_ - 1);
  y1 = std::min(y1, fillH_ - 1);
  const uint32_t seed = seedKey_;
  uint32_t fill;
  // The full four bytes, alpha included, are what a matching pixel receives.
  std::memcpy(&fill, &fillColor, 4);
  for (int j = y0; j <= y1; ++j) {
    Color4B* row = picturePixels.row(j);
    for (int i = x0; i <= x1; ++i) {
      uint32_t v;
      std::memcpy(&v, row + i, 4);
      // The mask drops alpha, the top byte of a little-endian load, so the rest compares with
      // rgbKey(): 0xFF9225FA matches a seed of 0x9225FA. Pixels of other colours are written back
      // unchanged.
      v = (v & 0xFFFFFFu) == seed ? fill : v;
      std::memcpy(static_cast<void*>(row + i), &v, 4);
    }
  }
}

void FloodFill::undoBlock(int x0, int x1, int y0, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, fillW_ - 1);
  y1 = std::min(y1, fillH_ - 1);
  // Unlike fillBlock() this paints each pixel without a colour test, lines included;
  // restoreLineArt() in UndoColor() puts those back. The + 1 turns the inclusive x1 into the end
  // that std::fill expects.
  for (int j = y0; j <= y1; ++j) std::fill(picturePixels.row(j) + x0, picturePixels.row(j) + x1 + 1, undoColor);
}

// The block fill of a region, on the 5-pixel lattice through the seed point.
// Each lattice point that passes the border and colour tests colours the pixels
// of the seed colour in its blocks (up-right, again up-right, down-right,
// down-left) and passes the walk on up, right, down and left. No block holds
// another lattice point, so the pending points wait on an explicit stack in
// that visiting order and the result is that of the nested walk.
void FloodFill::floodFill41(int x, int y) {
  seedKey_ = rgbKey(seedColor);
  // A seed colour with a zero channel never fills (so the colour test below is
  // the seed colour alone); nor does a fill colour with the seed colour's r, g
  // and b, which would leave every lattice point open to the walk for ever.
  if (!noZeroChannel(seedColor) || rgbKey(fillColor) == seedKey_) return;
  pending_.clear();
  pending_.emplace_back(x, y);
  while (!pending_.empty()) {
    auto [px, py] = pending_.back();
    pending_.pop_back();
    // Tested when taken off the stack, not when pushed. A point pushed by several neighbours is
    // coloured the first time and fails the seed test after that, which also ends the walk.
    if (!CheckBorder(px, py) || (rgbKey(picturePixels(px, py)) != seedKey_)) continue;
    filled = true;
    // The four blocks, each without the pixels an earlier one already took: the
    // second block is the first one again, the third shares row py with the
    // first, the fourth shares column px with the third.
    fillBlock(px, px + 4, py, py + 4);
    // For the point (100, 100) the three calls cover x 100-104 by y 100-104, x 100-104 by y 96-99,
    // and x 96-99 by y 96-100. The remaining corner, x 96-99 by y 101-104, falls to the first
    // block of (95, 100) if the walk gets there.
    fillBlock(px, px + 4, py - 4, py - 1);
    fillBlock(px - 4, px - 1, py - 4, py);
    // Pushed in reverse, as the last one in is taken first: from (100, 100) the walk goes to (100,
    // 105) before (105, 100).
    pending_.emplace_back(px - 5, py);
    pending_.emplace_back(px, py - 5);
    pending_.emplace_back(px + 5, py);
    pending_.emplace_back(px, py + 5);
  }
}

void FloodFill::floodFill41_Undo(int x, int y) {
  pending_.clear();
  pending_.emplace_back(x, y);
  while (!pending_.empty()) {
    auto [px, py] = pending_.back();
    pending_.pop_back();
    // No seed colour is needed here: the walk spreads over whatever lies between the lines until
    // it meets the undo colour's red, a zero channel or the margin.
    if (!CheckBorder(px, py) || !CheckColor_Undo(px, py)) continue;
    // Whole blocks, the repeated first one and the shared row and column once.
    undoBlock(px, px + 4, py, py + 4);
    undoBlock(px, px + 4, py - 4, py - 1);
    undoBlock(px - 4, px - 1, py - 4, py);
    pending_.emplace_back(px - 5, py);
    pending_.emplace_back(px, py - 5);
    pending_.emplace_back(px + 5, py);
    pending_.emplace_back(px, py + 5);
  }
}

void FloodFill::rand_compelt() {
  // Fills from the last touch point with no range test of its own, since the walk rejects points
  // outside the margin before reading them. Unlike Touch_Action() it plays no sound, adds no
  // pattern, and updates the texture and the last fill even when nothing was coloured.
  filled = false;
  floodFill41(int(touchLocation.x), int(touchLocation.y));
  restoreLineArt();
  writePicture();
  copyPicture(picturePixels, lastFillPixels);
  lastFillColor = fillColor;
  lastFillPoint = touchLocation;
  lockTouchForTapDelay();
}

void FloodFill::Restore_Texture() {
  TextureCache::get().removeAllTextures();
  // Takes the whole picture back to its unpainted state; the undo entries are not touched.
  copyPicture(linePixels, picturePixels);
  writePicture();
}

void FloodFill::RefreshTexture() {
  if (captureTexture && background && pictureTexture) {
    // The background alone: its line-art child stays out of the drawing.
    const bool lineShown = lineArt && lineArt->isVisible();
    // The art's visibility is noted and put back after the capture, so a hidden one stays hidden.
    if (lineArt) lineArt->setVisible(false);
    std::vector<uint8_t> rgba = capture(captureTexture, {background}, &readbackImage);
    if (lineArt) lineArt->setVisible(lineShown);
    // The re-captured picture has the picture's own size.
    const int w = int(pictureSize.width), h = int(pictureSize.height);
    std::size_t len = std::size_t(w) * h * 4;
    if (void* buffer = std::calloc(len, 1)) {
      std::memcpy(buffer, rgba.data(), std::min(len, rgba.size()));
      if (!pictureTexture->initWithData(buffer, PixelFormat::RGBA8888, unsigned(w), unsigned(h),
                                        Size(float(w), float(h))))
        std::free(buffer);
      pictureTexture->apply();
    }
  }
  // A fill that goes through writes the whole of picturePixels over the fresh capture, so earlier
  // fills return with it.
  Touch_Action();
}

void FloodFill::Add_Action() {
  // After kUndoEntries entries storing starts again at element 0 and overwrites the oldest.
  if (undoCount < 0 || undoCount >= kUndoEntries) undoCount = 0;
  undoPoints[undoCount] = lastFillPoint;
  undoColors[undoCount] = lastFillColor;
  log("FloodFill", "Stored Undo_  : %d", int(lastFillColor.r));
  log("FloodFill", "Stored Points : %f,%f", double(lastFillPoint.x), double(lastFillPoint.y));
  ++undoCount;
}

void FloodFill::UndoColor() {
  if (undoCount == 0) return;
  if (undoCount < 0 || undoCount > kUndoEntries) undoCount = kUndoEntries;
  // The count is one past the newest entry, so it goes down before the read: with 3 stored,
  // element 2 is used.
  --undoCount;
  const int x = int(undoPoints[undoCount].x), y = int(undoPoints[undoCount].y);
  undoColor = undoColors[undoCount];
  // The used entry is parked at a point outside the margin, where a walk would end at once.
  undoPoints[undoCount] = Vec2(-100, -100);
  if (patternMode && undoColor.r != 255) {
    TextureCache::get().removeAllTextures();
    // The pattern is made again in the entry's colour, because the one in patternPixels carries
    // the tint given at loading. It must be ready before the second pass below reads it.
    buildPattern(undoColor, undoPatternTexture, undoPatternPixels, true);
  }
  floodFill41_Undo(x, y);
  // The same two passes as in Touch_Action(): flat colour first, then the pattern wherever that
  // red stands.
  if (patternMode && !eraser && undoColor.r != 255) {
    for (int j = 0; j < fillH_; ++j) {
      Color4B* row = picturePixels.row(j);
      const Color4B* pattern = undoPatternPixels.row(j);
      for (int i = 0; i < fillW_; ++i)
        if (row[i].r == undoColor.r) row[i] = pattern[i];
    }
  }
  restoreLineArt();
  writePicture();
  lockTouchForTapDelay();
}
