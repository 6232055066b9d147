// Writes a rig as skeleton JSON, a text atlas and one atlas page picture.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "rig.h"

namespace skelgen {

namespace {

constexpr int kPageWidth = 512;
constexpr int kPad = 2;

// A piece and its place on the page, in whole pixels. The piece is borrowed from the vector given
// to pack, which must outlive this.
struct Placed {
  const Piece* piece;
  int x, y, w, h;
};

// Shelf packing, tallest first, in a fixed-width page.
std::vector<Placed> pack(const std::vector<Piece>& pieces, int* pageHeight) {
  std::vector<Placed> out;
  for (const Piece& p : pieces)
    out.push_back({&p, 0, 0, int(std::ceil(p.width)), int(std::ceil(p.height))});
  // Sorting pointers leaves out in the order of the pieces. They are taken only once out is full,
  // since a growing vector would move its elements.
  std::vector<Placed*> order;
  for (Placed& p : out) order.push_back(&p);
  // Stable, so pieces of equal height keep their order and the page comes out the same on each
  // run.
  std::stable_sort(order.begin(), order.end(), [](const Placed* a, const Placed* b) { return a->h > b->h; });
  int x = kPad, y = kPad, shelf = 0;
  for (Placed* p : order) {
    // At x 400 a piece 120 wide would need 522 pixels, so it starts a new shelf at x 2. A piece
    // may be at most 508 wide to fit between the two pads.
    if (x + p->w + kPad > kPageWidth) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    p->x = x;
    p->y = y;
    x += p->w + kPad;
    shelf = std::max(shelf, p->h);
  }
  *pageHeight = y + shelf + kPad;
  return out;
}

// Rounds to three decimals: 1.23456 becomes 1.235.
double round3(double v) { return std::round(v * 1000) / 1000; }

bool drawPage(const std::vector<Placed>& placed, int height, const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWidth, height);
  cairo_t* cr = cairo_create(s);
  for (const Placed& p : placed) {
    // A piece with its own painter draws with the origin at its region's top left corner. The clip
    // keeps it from spilling into its neighbours, and the restore undoes both.
    if (p.piece->paint) {
      cairo_save(cr);
      cairo_rectangle(cr, p.x, p.y, p.w, p.h);
      cairo_clip(cr);
      cairo_translate(cr, p.x, p.y);
      p.piece->paint(cr, p.w, p.h);
      cairo_restore(cr);
      continue;
    }
    const Rgb& c = p.piece->colour;
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, c.r * 0.35, c.g * 0.35, c.b * 0.35);
    cairo_set_line_width(cr, 2);
    // The line is 2 wide and centred on its path, so an inset of 1 keeps it inside the region.
    cairo_rectangle(cr, p.x + 1, p.y + 1, p.w - 2, p.h - 2);
    cairo_stroke(cr);
    // The region name, small, along the longer side.
    const std::string& name = p.piece->slot;
    // A piece 20 wide and 60 high is upright: the name gets 54 along and 16 across, so its size
    // starts at 9.6.
    bool upright = p.h > p.w * 1.5;
    double room = (upright ? p.h : p.w) - 6, across = (upright ? p.w : p.h) - 4;
    if (room < 10 || across < 6) continue;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double size = std::clamp(across * 0.6, 5.0, 12.0);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, name.c_str(), &ext);
    // The advance grows with the size, so scaling by room / advance makes the name fit: size 10
    // with advance 100 in room 54 gives 5.4.
    if (ext.x_advance > room) {
      size = std::max(4.0, size * room / ext.x_advance);
      cairo_set_font_size(cr, size);
      cairo_text_extents(cr, name.c_str(), &ext);
    }
    cairo_save(cr);
    // With the origin in the region's middle, the turn for upright names needs no other offset.
    // The baseline drops by size / 2.8 to centre the letters roughly on it.
    cairo_translate(cr, p.x + p.w / 2.0, p.y + p.h / 2.0);
    if (upright) cairo_rotate(cr, -M_PI / 2);
    cairo_move_to(cr, -ext.x_advance / 2, size / 2.8);
    cairo_show_text(cr, name.c_str());
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  // A surface that could not be created also ends here as false, since cairo carries the error
  // along in the object.
  bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

// Writes beside the final name, then renames, so a reader never sees half a file.
bool commit(const std::string& tmp, const std::string& final) {
  std::error_code ec;
  std::filesystem::rename(tmp, final, ec);
  if (ec) std::fprintf(stderr, "skelgen: cannot write %s: %s\n", final.c_str(), ec.message().c_str());
  return !ec;
}

}  // namespace

// Builds both texts in memory, then packs once, so that the atlas and the picture share the same
// places and page height. Returns false if any of the three files fails.
bool writeRig(const Rig& rig, const std::string& dir, const std::string& look) {
  using Json = nlohmann::ordered_json;
  const std::string base = dir + "/" + rig.stem;

  // Bones: rest positions are in skeleton space; the file wants them local.
  std::map<std::string, double> worldRot;
  Json bones = Json::array();
  for (const Bone& b : rig.bones) {
    Json j;
    j["name"] = b.name;
    double x = b.x, y = b.y, rot = 0;
    if (!b.parent.empty()) {
      const Bone* p = rig.bone(b.parent);
      // The parent must be in the rig and come before its children: a name not yet met would read
      // as rotation 0.
      rot = worldRot[p->name];
      // Turns the offset from the parent back by the parent's total rotation. With a parent at 0,0
      // turned 90 degrees, a child at 0,10 gets the local place 10,0.
      double dx = b.x - p->x, dy = b.y - p->y, r = -rot * M_PI / 180;
      x = dx * std::cos(r) - dy * std::sin(r);
      y = dx * std::sin(r) + dy * std::cos(r);
      j["parent"] = b.parent;
    }
    // Rotations are local already and add up down the chain, ready for this bone's children.
    worldRot[b.name] = rot + b.rotation;
    j["x"] = round3(x);
    j["y"] = round3(y);
    if (b.rotation != 0) j["rotation"] = b.rotation;
    bones.push_back(j);
  }

  Json slots = Json::array(), attachments = Json::array();
  std::set<std::string> slotted;
  for (const Piece& p : rig.pieces) {
    // The first piece of a slot sets its bone and its starting attachment; later pieces of that
    // slot only add attachments.
    if (slotted.insert(p.slot).second)
      slots.push_back({{"name", p.slot}, {"bone", p.bone}, {"attachment", p.attachment()}});
    Json a{{"slot", p.slot}, {"name", p.attachment()}, {"x", round3(p.x)}, {"y", round3(p.y)}};
    if (p.rotation != 0) a["rotation"] = round3(p.rotation);
    // Rounded up just as pack does, so the attachment's size equals its region's bounds.
    a["width"] = std::ceil(p.width);
    a["height"] = std::ceil(p.height);
    attachments.push_back(a);
  }

  Json animations = Json::array();
  for (const Animation& an : rig.animations) {
    Json tls = Json::array();
    for (const Timeline& t : an.timelines) {
      Json tl{{"bone", t.bone}, {"property", t.property}};
      if (t.stepped) tl["curve"] = "stepped";
      // Whole numbers are written without a fraction: smaller files, read faster.
      Json keys = Json::array();
      for (const auto& k : t.keys) {
        Json key = Json::array();
        for (double v : k) {
          if (v == std::round(v)) key.push_back(static_cast<long long>(v));
          else key.push_back(v);
        }
        keys.push_back(key);
      }
      tl["keys"] = keys;
      tls.push_back(tl);
    }
    for (const SlotTimeline& t : an.slotTimelines) {
      Json keys = Json::array();
      for (const auto& [time, name] : t.keys)
        keys.push_back({time, name.empty() ? Json(nullptr) : Json(name)});
      tls.push_back({{"slot", t.slot}, {"property", "attachment"}, {"keys", keys}});
    }
    animations.push_back({{"name", an.name}, {"duration", an.duration}, {"timelines", tls}});
  }

  // One line per bone, slot, attachment and timeline: readable, and small.
  auto list = [](const Json& items, const char* indent) {
    std::string s = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
      s += std::string(i ? ",\n" : "\n") + indent + items[i].dump();
    return s + "]";
  };
  // The outer object is joined by hand to control the line breaks, but names still pass through
  // dump, which quotes and escapes them.
  std::string json = "{\"name\": " + Json(rig.stem).dump() + ",\n\"bones\": " + list(bones, " ") +
                     ",\n\"slots\": " + list(slots, " ") + ",\n\"attachments\": " +
                     list(attachments, " ") + ",\n\"animations\": [";
  for (std::size_t i = 0; i < animations.size(); ++i) {
    const Json& a = animations[i];
    json += std::string(i ? ",\n" : "\n") + " {\"name\": " + a["name"].dump() +
            ", \"duration\": " + a["duration"].dump() + ", \"timelines\": " +
            list(a["timelines"], "  ") + "}";
  }
  json += "]}\n";

  int height = 0;
  std::vector<Placed> placed = pack(rig.pieces, &height);
  std::string atlas = "# " + rig.stem + ": " + look + " atlas\npage " + rig.stem + ".png\nsize " +
                      std::to_string(kPageWidth) + " " + std::to_string(height) + "\n";
  for (const Placed& p : placed)
    atlas += "region " + p.piece->attachment() + "\nbounds " + std::to_string(p.x) + " " +
             std::to_string(p.y) + " " + std::to_string(p.w) + " " + std::to_string(p.h) + "\n";

  // Each file is finished under a .tmp name before its rename. The chain stops at the first
  // failure, so files renamed before it stay in place.
  bool ok = writeText(base + ".json.tmp", json) && commit(base + ".json.tmp", base + ".json") &&
            writeText(base + ".atlas.tmp", atlas) && commit(base + ".atlas.tmp", base + ".atlas") &&
            drawPage(placed, height, base + ".png.tmp") && commit(base + ".png.tmp", base + ".png");
  if (!ok) std::fprintf(stderr, "skelgen: failed to write %s\n", rig.stem.c_str());
  return ok;
}

}  // namespace skelgen
