#pragma once
// The paint popup's layout: every point in the popup's own space (design
// units, used as they stand on every frame).
#include "core/types.h"

namespace pv {

using tide::Vec2;

inline constexpr Vec2 kOff{100000, 100000};
// Parked palette containers and tool menus. Done also parks their layer at kOff,
// so this lies the same way: the opposite way the two would cancel and leave
// the tool bar and the sticks answering on the room.
inline constexpr Vec2 kFar{100000, 100000};

// Chooser: the four slots of a page, the arrows, where opened thumbnails go.
inline constexpr Vec2 kSlot[5] = {{}, {344, 528}, {671, 529}, {348, 266}, {673, 271}};
inline constexpr Vec2 kLeftArrow{165, 398};
inline constexpr Vec2 kRightArrow{859, 396};
inline constexpr Vec2 kThumbsAway{92523, 24545};
inline constexpr int kChooserLeftTag = 100;
inline constexpr int kChooserRightTag = 101;

// The picture: its lower-left corner, and the area fill taps land in.
inline constexpr Vec2 kPicture{170, 251};
inline constexpr tide::Rect kFillArea{202, 288, 602, 386};

// The tool panel and its palette windows (in the panel's space).
inline constexpr Vec2 kPanel{497, 210};
inline constexpr Vec2 kWindow{90, -19};
inline constexpr tide::Size kWindowView{425, 180};
inline constexpr Vec2 kContainerStart{-1000, 0};
inline constexpr Vec2 kStickMenu{320, 90};
inline constexpr Vec2 kStickerMenu{680, 90};
inline constexpr Vec2 kGrayOverlay{27, 40};
inline constexpr float kPaletteGap = 20;

// The tool bar.
struct ToolButton {
  const char* file;
  int tag;
  Vec2 at;
};
enum ToolTag { kBrushTag = 106, kFillTag, kStickerTag, kCameraTag, kEraseTag, kDoneTag };
inline constexpr int kEraseGuardTag = 200;
inline constexpr ToolButton kToolBar[6] = {
    {"phase3_brush-small.png", kBrushTag, {290, 95}}, {"phase3_color.png", kFillTag, {390, 95}},
    {"phase3_emojis.png", kStickerTag, {490, 95}},    {"phase3_camera.png", kCameraTag, {590, 95}},
    {"phase3_erase.png", kEraseTag, {690, 95}},       {"done-process.png", kDoneTag, {811, 149}},
};
inline constexpr int kPaletteRightTag = 1001;
inline constexpr int kPaletteLeftTag = 1002;
inline constexpr Vec2 kPaletteRight{759, 209};
inline constexpr Vec2 kPaletteLeft{245, 204};

// Stick tints by index (3..10); index 11 keeps the overlay's own colours.
inline constexpr tide::Color3B kStickTint[11] = {{},
                                                 {},
                                                 {},
                                                 {255, 0, 255},
                                                 {255, 255, 51},
                                                 {51, 255, 51},
                                                 {102, 255, 105},
                                                 {0, 0, 255},
                                                 {0, 0, 255},
                                                 {102, 102, 255},
                                                 {51, 255, 153}};

// The camera preview.
inline constexpr Vec2 kPreviewHome{512, 368};
inline constexpr Vec2 kPreviewShown{532, 300};
inline constexpr Vec2 kPreviewGone{20000, 368};
inline constexpr Vec2 kPreviewClose{820, 610};
inline constexpr Vec2 kScreenCentre{512, 384};

// Stickers: where a new one appears, and the drag's clamps.
inline constexpr Vec2 kNewSticker{510, 560};
inline constexpr float kStickerMinX = 200, kStickerMaxX = 800;
inline constexpr float kStickerMinY = 348, kStickerMaxY = 600;
inline constexpr float kPinchMinY = 230;
inline constexpr float kStickerMinScale = 0.6f, kStickerMaxScale = 1.5f;

}  // namespace pv
