/*
 * Breaks text into lines with SDL_ttf, paints them into one texture and draws that as a single
 * quad. layout() runs at once when the text or box changes and sets the content size, while
 * render() waits until getTexture() finds dirty_ set. Fonts belong to one cache shared by the
 * whole process, so layout() and render() look theirs up each time and never close it. The pixels
 * are white with the glyph shapes in alpha, so a new colour or opacity needs no repaint.
 */
#include "gfx/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "core/log.h"
#include "gfx/render_context.h"
#include "gfx/texture.h"
#include "store/files.h"

namespace tide {

namespace {

std::string lower(std::string s) {
  // The cast matters: std::tolower is undefined for negative values, which bytes above 0x7F would
  // be where char is signed.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The result is worked out once and remembered, so a failed start is logged a single time. A
// library that is already running counts as ready.
bool ttfReady() {
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    logLine("label", std::string("Label: SDL2_ttf does not start: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

// Open fonts by (file, point size), kept for the life of the process and
// closed at its end.
class FontCache {
 public:
  // Fonts have to be closed before TTF_Quit. Null entries stand for files that did not open.
  ~FontCache() {
    for (auto& [key, f] : fonts_)
      if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
  }
  TTF_Font* open(const std::string& path, int pt) {
    auto key = std::make_pair(path, pt);
    auto it = fonts_.find(key);
    // A stored null is a hit as well, so a font that failed to open is neither tried nor logged
    // again.
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = ttfReady() ? TTF_OpenFont(path.c_str(), pt) : nullptr;
    if (!f && ttfReady())
      logLine("label", "Label: cannot open font " + path + ": " + TTF_GetError());
    fonts_[key] = f;
    return f;
  }

 private:
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// The cache keeps ownership; callers must not close what they get.
TTF_Font* openFont(const std::string& path, int pt) {
  static FontCache cache;
  return cache.open(path, pt);
}

// The point size whose line height is `size` pixels in this font.
int pointSizeFor(const std::string& path, float size) {
  static std::map<std::string, double> ratio;  // line height per point
  auto it = ratio.find(path);
  if (it == ratio.end()) {
    // Measured at 100 points because the height comes in whole pixels, so a large sample loses
    // less to rounding. A height of 117 gives 1.17 per point, and a size of 24 then gives 20.51,
    // rounded to 21.
    TTF_Font* ref = openFont(path, 100);
    it = ratio.emplace(path, ref ? TTF_FontHeight(ref) / 100.0 : 1.0).first;
  }
  return std::max(1, int(std::lround(size / it->second)));
}

int textWidth(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Byte length of the UTF-8 sequence starting with `c`.
std::size_t utf8Length(unsigned char c) {
  // Tested from the longest lead byte down: 0xE2 gives 3. A stray continuation byte falls through
  // to 1, so the caller still moves forward.
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// Greedy wrapping of one paragraph at `width` pixels; a word wider than the
// box is broken between characters.
void wrapParagraph(TTF_Font* f, const std::string& para, float width,
                   std::vector<std::string>& out) {
  std::vector<std::string> words;
  std::size_t start = 0;
  // The <= lets an empty paragraph give one empty word. Two spaces in a row also give an empty
  // word, and joining puts both back: "a  b" stays "a  b" within a line.
  while (start <= para.size()) {
    std::size_t sp = para.find(' ', start);
    if (sp == std::string::npos) sp = para.size();
    words.push_back(para.substr(start, sp - start));
    start = sp + 1;
  }
  std::string line;
  for (const std::string& word : words) {
    std::string candidate = line.empty() ? word : line + " " + word;
    if (textWidth(f, candidate) <= width) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) out.push_back(line);
    line.clear();
    // The word alone, broken where it overflows.
    for (std::size_t i = 0; i < word.size();) {
      // Clipped to what is left of the word, in case its last sequence is cut short.
      std::size_t n = std::min(utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
      std::string next = line + word.substr(i, n);
      // A single character wider than the box still gets a line of its own; without the empty
      // test, an empty line would be pushed ahead of it.
      if (!line.empty() && textWidth(f, next) > width) {
        out.push_back(line);
        line = word.substr(i, n);
      } else {
        line = std::move(next);
      }
      i += n;
    }
  }
  // The last line is pushed even when empty, so a blank paragraph keeps its height.
  out.push_back(line);
}

}  // namespace

const char* Label::fallbackFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

std::string Label::resolveFont(const std::string& fontName) {
  const std::string want = lower(fontName + ".ttf");
  // Directories are tried in search path order, without descending into them, and the first match
  // wins. One that cannot be read sets ec and is passed over.
  for (const std::string& dir : Files::get().searchPaths()) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      if (lower(it->path().filename().string()) == want && it->is_regular_file(ec))
        return it->path().string();
    }
  }
  static std::set<std::string> warned;
  // insert reports true only the first time a name is seen, which keeps the log to one line per
  // font.
  if (warned.insert(fontName).second) {
    logLine("label", "Label: font \"" + fontName + "\" not found; using " + fallbackFontPath());
    noteFailure("missing font " + fontName);
  }
  return fallbackFontPath();
}

Label* Label::create(const std::string& text, const std::string& fontName, float size, Size box,
                     TextHAlign h, TextVAlign v) {
  auto* l = new Label();
  l->initWithText(text, fontName, size, box, h, v);
  l->autorelease();
  return l;
}

Label::~Label() {
  if (texture_) texture_->release();
}

bool Label::initWithText(const std::string& text, const std::string& fontName, float size,
                         Size box, TextHAlign h, TextVAlign v) {
  Node::init();
  setAnchorPoint({0.5f, 0.5f});
  text_ = text;
  fontName_ = fontName;
  size_ = std::max(size, 1.0f);
  // Negative sides become 0, which layout() takes as "fit the text".
  box_ = {std::max(box.width, 0.0f), std::max(box.height, 0.0f)};
  hAlign_ = h;
  vAlign_ = v;
  fontFile_ = resolveFont(fontName);
  // Opens at the size pointSizeFor measures with, so the cache serves both. An empty fontFile_
  // means no font: layout() then gives the lines zero width and render() makes no texture.
  if (!openFont(fontFile_, 100)) fontFile_.clear();
  if (!fontFile_.empty()) ptSize_ = pointSizeFor(fontFile_, size_);
  layout();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::setBox(Size box) {
  box_ = {std::max(box.width, 0.0f), std::max(box.height, 0.0f)};
  layout();
}

// Alignment changes neither the line breaks nor the content size, so a repaint is enough.
void Label::setHorizontalAlignment(TextHAlign h) {
  hAlign_ = h;
  dirty_ = true;
}

void Label::setVerticalAlignment(TextVAlign v) {
  vAlign_ = v;
  dirty_ = true;
}

void Label::layout() {
  dirty_ = true;
  lines_.clear();
  lineWidths_.clear();
  TTF_Font* f = fontFile_.empty() ? nullptr : openFont(fontFile_, ptSize_);
  if (!text_.empty()) {
    std::size_t start = 0;
    // A newline at the very end adds an empty line: "a\n" becomes "a" and "".
    while (start <= text_.size()) {
      std::size_t nl = text_.find('\n', start);
      if (nl == std::string::npos) nl = text_.size();
      std::string para = text_.substr(start, nl - start);
      if (f && box_.width > 0) wrapParagraph(f, para, box_.width, lines_);
      else lines_.push_back(para);
      start = nl + 1;
    }
  }
  int widest = 0;
  for (const std::string& l : lines_) {
    lineWidths_.push_back(f ? textWidth(f, l) : 0);
    widest = std::max(widest, lineWidths_.back());
  }
  // Lines are spaced by size_ and not by the font's own height: three lines at 24 take 72.
  float textHeight = float(lines_.size()) * size_;
  setContentSize({box_.width > 0 ? box_.width : float(widest),
                  box_.height > 0 ? box_.height : textHeight});
}

void Label::render() {
  // Cleared before anything can fail, so a label that cannot be rendered is not tried again on
  // every draw, only after its next change.
  dirty_ = false;
  if (texture_) texture_->release();
  texture_ = nullptr;
  const int W = int(std::ceil(contentSize_.width)), H = int(std::ceil(contentSize_.height));
  TTF_Font* f = fontFile_.empty() ? nullptr : openFont(fontFile_, ptSize_);
  if (!f || W <= 0 || H <= 0 || lines_.empty()) return;

  // White text on transparency; the node colour tints it when drawn.
  std::vector<uint8_t> canvas(std::size_t(W) * H * 4, 0);
  // White goes even where alpha is 0, so the glyph loop has only alpha to write and sampling
  // between pixels brings in no dark fringe.
  for (std::size_t i = 0; i < canvas.size(); i += 4) canvas[i] = canvas[i + 1] = canvas[i + 2] = 255;
  float textHeight = float(lines_.size()) * size_;
  // Text taller than the box gives a negative top. With H at 40 and 72 of text, Center starts at
  // -16 and Bottom at -32, and the rows outside are skipped below.
  float top = vAlign_ == TextVAlign::Top      ? 0
              : vAlign_ == TextVAlign::Center ? (float(H) - textHeight) / 2
                                              : float(H) - textHeight;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // An empty line has nothing to paint, but its index still counts, so the lines after it keep
    // their places.
    if (lines_[i].empty()) continue;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, lines_[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) continue;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!s) continue;
    float free = float(W - lineWidths_[i]);
    int x0 = int(std::lround(hAlign_ == TextHAlign::Left     ? 0
                             : hAlign_ == TextHAlign::Center ? free / 2
                                                             : free));
    int y0 = int(std::lround(top + float(i) * size_));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      int cy = y0 + y;
      if (cy < 0 || cy >= H) continue;
      const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
      for (int x = 0; x < s->w; ++x) {
        int cx = x0 + x;
        if (cx < 0 || cx >= W) continue;
        uint8_t& a = canvas[(std::size_t(cy) * W + cx) * 4 + 3];
        // Keeps the stronger alpha because a glyph surface can be taller than size_ and overlap
        // the line above; plain copying would let its transparent rows erase that line.
        a = std::max(a, row[x * 4 + 3]);
      }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  texture_ = new Texture2D();
  if (!texture_->initWithData(canvas.data(), canvas.size(), PixelFormat::RGBA8888, W, H,
                              Size(float(W), float(H)))) {
    texture_->release();
    texture_ = nullptr;
    return;
  }
  texture_->setSourceName("label: " + text_);
}

// Rendering here means that several changes in a row cost one repaint. The label owns the texture,
// and the next repaint releases it.
Texture2D* Label::getTexture() {
  if (dirty_) render();
  return texture_;
}

void Label::draw(RenderContext& ctx, const DrawState& self) {
  // Tested before getTexture(), so a fully transparent label is not rendered at all.
  if (self.opacity == 0 || lines_.empty()) return;
  Texture2D* t = getTexture();
  if (!t) return;
  // The quad takes the texture's whole-pixel size, which can exceed a fractional content size by
  // less than a pixel, so the text is not rescaled.
  ctx.drawQuad(t, self.world,
               Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())), 0, 1, 1, 0,
               Color4B{self.color.r, self.color.g, self.color.b, self.opacity}, kBlendAlpha);
}

}  // namespace tide
