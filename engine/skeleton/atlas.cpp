// The text atlas reader and region attachments.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/log.h"
#include "skeleton/skeleton_data.h"
#include "store/files.h"

namespace tide {

namespace {

// The result is a view into the caller's text, so it lasts only as long as that text does. A
// carriage return is stripped at the back only, which lets files with CRLF line ends read like
// those with LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Exactly `n` integers separated by blanks; each within +-1e6.
bool parseInts(std::string_view s, int* out, int n) {
  // strtol needs a terminated string, which a string_view does not promise, so the text is copied
  // first.
  std::string buf(s);
  const char* p = buf.c_str();
  for (int i = 0; i < n; ++i) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
    // good number.
    errno = 0;
    long v = std::strtol(p, &end, 10);
    // No digits read means too few numbers, as with "10" when two are wanted. The range limit
    // keeps later sums such as x + width well inside an int.
    if (end == p || errno == ERANGE || v < -1000000 || v > 1000000) return false;
    // A number must end at a blank or at the end of the text, so "12px" and "1.5" fail.
    if (*end != '\0' && *end != ' ' && *end != '\t') return false;
    out[i] = int(v);
    p = end;
  }
  // Only blanks may be left over: "1 2 3" fails when n is 2.
  return trim(std::string_view(p)).empty();
}

// The directory of a found file as a full path, so the texture cache takes
// page names built on it as they stand.
std::string directoryOf(const std::string& file) {
  std::error_code ec;
  std::string full = std::filesystem::absolute(file, ec).string();
  if (ec) full = file;
  auto slash = full.find_last_of('/');
  // The slash is kept so that a page name can be appended directly: "/a/b/hero.atlas" gives
  // "/a/b/".
  return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
}

}  // namespace

std::optional<std::string> readSkeletonFile(const std::string& path, std::size_t limit,
                                            std::string& error) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    error = "cannot read the file";
    return std::nullopt;
  }
  // Judged before reading, so a huge file costs nothing.
  const auto size = std::filesystem::file_size(path, ec);
  // A file of exactly the limit passes. When the size cannot be found the read goes ahead, and
  // Atlas::parse measures the text again.
  if (!ec && size > limit) {
    error = "the file is larger than the limit of " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  std::optional<std::string> text = Files::readPath(path);
  if (!text) error = "cannot read the file";
  return text;
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  // The index holds positions in regions_, not pointers, so entries stay right while parse is
  // still adding regions.
  auto it = regionIndex_.find(name);
  return it == regionIndex_.end() ? nullptr : &regions_[it->second];
}

// Reads the text in one pass, with `page` and `region` as the only context: a page, its size, then
// its regions and their details. On success the caller owns one reference, which create hands to
// autorelease. On failure the result is null and `error`, if given, names the line and the reason.
Atlas* Atlas::parse(std::string_view text, const std::string& directory, std::string* error) {
  auto fail = [&](int line, const std::string& why) -> Atlas* {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return nullptr;
  };
  if (text.size() > SkeletonLimits::kAtlasFileBytes)
    return fail(0, "the file is larger than the limit of " +
                       std::to_string(SkeletonLimits::kAtlasFileBytes) + " bytes");
  // The atlas is reference counted, so the deleter releases it instead of deleting it. Each early
  // return below thereby drops the half-built atlas.
  std::unique_ptr<Atlas, void (*)(Atlas*)> atlas(new Atlas, [](Atlas* a) { a->release(); });
  AtlasPage* page = nullptr;
  AtlasRegion* region = nullptr;
  bool regionHasBounds = false;
  // Checks that need the whole region wait until the next page, the next region or the end of the
  // text, because bounds, offset and original may come in any order.
  auto finishRegion = [&](int line) -> bool {
    if (!region) return true;
    if (!regionHasBounds) return fail(line, "region \"" + region->name + "\" has no bounds"), false;
    // An "original" line must have positive values, so two zeros mean there was none and the
    // region counts as untrimmed.
    if (region->originalWidth == 0 && region->originalHeight == 0) {
      region->originalWidth = region->width;
      region->originalHeight = region->height;
    }
    // The trimmed rectangle must fit in the original: width 30 at offset 5 ends at 35 and fits in
    // 40, while offset 15 ends at 45 and fails.
    if (region->offsetX < 0 || region->offsetY < 0 ||
        region->offsetX + region->width > region->originalWidth ||
        region->offsetY + region->height > region->originalHeight)
      return fail(line, "region \"" + region->name + "\" lies outside its original size"), false;
    return true;
  };

  int lineNo = 0;
  std::size_t pos = 0;
  // The last line needs no newline: nl becomes the text size and pos then steps past it. Empty
  // text runs once, as one blank line, and fails later with "no pages".
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = trim(text.substr(pos, nl - pos));
    pos = nl + 1;
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    // parseInts works on a C string and would stop at a NUL, hiding whatever followed it.
    if (line.find('\0') != std::string_view::npos) return fail(lineNo, "NUL byte");
    std::size_t sp = line.find_first_of(" \t");
    std::string_view key = line.substr(0, sp);
    // The value is all that follows the first run of blanks, so names may contain spaces: "region
    // left arm" gives "left arm".
    std::string_view value = sp == std::string_view::npos ? std::string_view() : trim(line.substr(sp));

    if (key == "page") {
      if (!finishRegion(lineNo)) return nullptr;
      // With no region open, a size line is accepted again for the new page.
      region = nullptr;
      if (value.empty()) return fail(lineNo, "page without a file name");
      if (page && page->width == 0) return fail(lineNo, "page \"" + page->name + "\" has no size");
      auto p = std::make_unique<AtlasPage>();
      p->name = std::string(value);
      p->path = directory + p->name;
      // Each page is allocated on its own, so this pointer and the regions' page pointers stay
      // valid when pages_ grows.
      page = p.get();
      atlas->pages_.push_back(std::move(p));
    } else if (key == "size") {
      // Size is refused once a region has begun, because its texture coordinates are worked out
      // from the page size.
      if (!page || region) return fail(lineNo, "size outside a page");
      int v[2];
      if (!parseInts(value, v, 2) || v[0] <= 0 || v[1] <= 0) return fail(lineNo, "bad page size");
      page->width = v[0];
      page->height = v[1];
    } else if (key == "region") {
      if (!finishRegion(lineNo)) return nullptr;
      if (!page || page->width == 0) return fail(lineNo, "region before a sized page");
      if (value.empty()) return fail(lineNo, "region without a name");
      // Names must be unique across all pages, since the lookup takes a name alone.
      if (atlas->findRegion(value)) return fail(lineNo, "duplicate region \"" + std::string(value) + "\"");
      if (atlas->regions_.size() >= SkeletonLimits::kRegions)
        return fail(lineNo, "more than " + std::to_string(SkeletonLimits::kRegions) + " regions");
      atlas->regionIndex_.emplace(std::string(value), atlas->regions_.size());
      atlas->regions_.emplace_back();
      // finishRegion has already dealt with the previous region, so no older pointer into regions_
      // is used after it grows.
      region = &atlas->regions_.back();
      region->name = std::string(value);
      region->page = page;
      regionHasBounds = false;
    } else if (key == "bounds" || key == "offset" || key == "original") {
      if (!region) return fail(lineNo, std::string(key) + " outside a region");
      int n = key == "bounds" ? 4 : 2;
      int v[4];
      if (!parseInts(value, v, n)) return fail(lineNo, "bad " + std::string(key));
      if (key == "bounds") {
        // The far edge may touch the page edge: on a page 256 wide, x 200 with width 56 fits and
        // width 57 fails.
        if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > page->width ||
            v[1] + v[3] > page->height)
          return fail(lineNo, "bounds outside the page");
        region->x = v[0];
        region->y = v[1];
        region->width = v[2];
        region->height = v[3];
        // Pixels become fractions of the page: x 64 with width 32 on a page 256 wide gives u 0.25
        // and u2 0.375.
        region->u = float(v[0]) / float(page->width);
        region->v = float(v[1]) / float(page->height);
        region->u2 = float(v[0] + v[2]) / float(page->width);
        region->v2 = float(v[1] + v[3]) / float(page->height);
        regionHasBounds = true;
      } else if (key == "offset") {
        region->offsetX = v[0];
        region->offsetY = v[1];
      } else {
        if (v[0] <= 0 || v[1] <= 0) return fail(lineNo, "bad original size");
        region->originalWidth = v[0];
        region->originalHeight = v[1];
      }
    } else {
      return fail(lineNo, "unknown key \"" + std::string(key) + "\"");
    }
  }
  // The last region has no later line to close it, so it is checked here.
  if (!finishRegion(lineNo)) return nullptr;
  // This must come before the size check, as `page` is still null when there are no pages.
  if (atlas->pages_.empty()) return fail(lineNo, "no pages");
  if (page->width == 0) return fail(lineNo, "page \"" + page->name + "\" has no size");
  // This is unique_ptr's release: it gives up the pointer without dropping the reference.
  return atlas.release();
}

Atlas* Atlas::create(const std::string& file) {
  std::string error;
  Atlas* atlas = nullptr;
  // Pages live beside the atlas file, wherever the search paths found it.
  std::string path = Files::get().fullPathFor(file);
  std::optional<std::string> text = readSkeletonFile(path, SkeletonLimits::kAtlasFileBytes, error);
  if (text) atlas = parse(*text, directoryOf(path), &error);
  if (!atlas) {
    logLine("skeleton", "Error reading atlas file.");
    logLine("skeleton", file);
    logLine("skeleton", error);
    noteFailure("atlas " + file);
    return nullptr;
  }
  // A headless run may never draw: strict, each page is loaded now, and a
  // missing or broken one is logged by name and counted.
  if (strictChecks())
    for (const auto& page : atlas->pages()) page->texture();
  atlas->autorelease();
  return atlas;
}

// ---- region attachments -----------------------------------------------------

RegionAttachment::RegionAttachment(std::string name, const AtlasRegion& region,
                                   const RegionPlacement& placement)
    : name_(std::move(name)), region_(region), placement_(placement) {
  update();
}

RegionAttachment::~RegionAttachment() = default;

// Builds an attachment without an atlas: it owns a page holding the texture, and its region covers
// that whole page. The region's page pointer therefore lives as long as the attachment.
RegionAttachment* RegionAttachment::createFromTexture(const std::string& name, Texture2D* texture,
                                                      Size pixelSize,
                                                      const RegionPlacement& placement,
                                                      float offsetX, float offsetY) {
  auto* a = new RegionAttachment;
  a->name_ = name;
  a->placement_ = placement;
  a->ownPage_ = std::make_unique<AtlasPage>();
  AtlasPage& page = *a->ownPage_;
  page.name = name;
  // Converting NaN or infinity to int is undefined, so they become 0, and fractions are cut off. A
  // size of 0 makes update() collapse the quad along that axis.
  page.width = std::isfinite(pixelSize.width) ? int(pixelSize.width) : 0;
  page.height = std::isfinite(pixelSize.height) ? int(pixelSize.height) : 0;
  // Setting the texture also marks the load as tried, so this page never asks the cache for a
  // picture, even when the texture is null.
  page.setTexture(texture);
  AtlasRegion& r = a->region_;
  r.name = name;
  r.page = &page;
  r.width = r.originalWidth = page.width;
  r.height = r.originalHeight = page.height;
  r.offsetX = std::isfinite(offsetX) ? int(offsetX) : 0;
  r.offsetY = std::isfinite(offsetY) ? int(offsetY) : 0;
  r.u = 0;
  r.v = 0;
  r.u2 = 1;
  r.v2 = 1;
  a->update();
  a->autorelease();
  return a;
}

// Must run again after a change to the placement or region, since corners_ and uvs_ are worked out
// only here.
void RegionAttachment::update() {
  const RegionPlacement& p = placement_;
  const AtlasRegion& r = region_;
  // The attachment's width x height stands for the untrimmed picture; the
  // trimmed rectangle sits inside it at the region's offset.
  float rsx = r.originalWidth > 0 ? p.width / float(r.originalWidth) * p.scaleX : 0;
  float rsy = r.originalHeight > 0 ? p.height / float(r.originalHeight) * p.scaleY : 0;
  // With width 100, original width 50 and scale 1, rsx is 2. A region 40 wide at offset 5 then
  // runs from -50 + 10 = -40 to 40.
  float x0 = -p.width / 2 * p.scaleX + float(r.offsetX) * rsx;
  float y0 = -p.height / 2 * p.scaleY + float(r.offsetY) * rsy;
  float x1 = x0 + float(r.width) * rsx;
  float y1 = y0 + float(r.height) * rsy;
  double rad = double(p.rotation) * M_PI / 180.0;
  float cs = float(std::cos(rad)), sn = float(std::sin(rad));
  // The corners go round the rectangle from (x0, y0), and the pairs in `uv` must keep the same
  // order. Rotation is about the picture's centre, before the move to the placement's x and y.
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i)
    corners_[i] = {p.x + local[i].x * cs - local[i].y * sn, p.y + local[i].x * sn + local[i].y * cs};
  // v grows downwards on the page: the top edge has v, the bottom v2.
  const float uv[8] = {r.u, r.v2, r.u2, r.v2, r.u2, r.v, r.u, r.v};
  for (int i = 0; i < 8; ++i) uvs_[i] = uv[i];
}

}  // namespace tide
