#pragma once
// TTF text labels through SDL2_ttf. The size is the line height in design
// units. A font name resolves to the asset "<name>.ttf", matched without regard
// to case; a missing font falls back to the bundled bold sans (logged once per
// name). The text is drawn white and tinted by the node colour (the text colour)
// and opacity; anchor (0.5, 0.5).
#include <string>
#include <vector>

#include "core/node.h"

namespace tide {

class Texture2D;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class Label : public Node {
 public:
  // `box` (0, 0) sizes the label to its text; a box width wraps the text at it.
  // A zero box height takes the text's height. Autoreleased.
  static Label* create(const std::string& text, const std::string& fontName, float size,
                       Size box = {0, 0}, TextHAlign h = TextHAlign::Center,
                       TextVAlign v = TextVAlign::Top);
  bool initWithText(const std::string& text, const std::string& fontName, float size, Size box,
                    TextHAlign h, TextVAlign v);
  ~Label() override;
  const char* typeName() const override { return "Label"; }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setTextColor(const Color3B& c) { setColor(c); }
  const Color3B& getTextColor() const { return getColor(); }
  const std::string& getFontName() const { return fontName_; }
  float getFontSize() const { return size_; }
  Size getBox() const { return box_; }
  void setBox(Size box);
  TextHAlign getHorizontalAlignment() const { return hAlign_; }
  TextVAlign getVerticalAlignment() const { return vAlign_; }
  void setHorizontalAlignment(TextHAlign h);
  void setVerticalAlignment(TextVAlign v);

  // The font file used ("" when not even the fallback opens) and the laid-out lines.
  const std::string& getFontFile() const { return fontFile_; }
  const std::vector<std::string>& getLines() const { return lines_; }
  // The rendered text (made on first use); null for empty text.
  Texture2D* getTexture();

  void draw(RenderContext& ctx, const DrawState& self) override;

  // The file a font name stands for, or the fallback font.
  static std::string resolveFont(const std::string& fontName);
  static const char* fallbackFontPath();

 private:
  void layout();
  void render();

  std::string text_, fontName_, fontFile_;
  float size_ = 0;
  Size box_;
  TextHAlign hAlign_ = TextHAlign::Center;
  TextVAlign vAlign_ = TextVAlign::Top;
  int ptSize_ = 0;
  std::vector<std::string> lines_;
  std::vector<int> lineWidths_;
  Texture2D* texture_ = nullptr;
  bool dirty_ = true;
};

}  // namespace tide
