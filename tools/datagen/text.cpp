/*
 * Renders one line of text into a coverage mask with FreeType. openFont fills a face shared by
 * every function here and must succeed before renderText draws anything; closeFont releases it.
 * renderText walks the text on a 26.6 pen with kerning and tracking, rasterises each glyph with
 * ink, and can rasterise them again larger at the same scaled pen positions. It then crops the
 * mask to the union of the glyph boxes, adding overlapping coverage up to 1.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

// Null until openFont succeeds; renderText returns an empty mask while face is null.
static FT_Library library = nullptr;
static FT_Face face = nullptr;

bool openFont(const std::string& path) {
  if (FT_Init_FreeType(&library) != 0) return false;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library);
    library = nullptr;
    return false;
  }
  return true;
}

void closeFont() {
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
  face = nullptr;
  library = nullptr;
}

namespace {
struct Placed {
  int x, y; // top-left of the bitmap, y down from the baseline (negative = above)
  int w, h;
  std::vector<unsigned char> pixels;
};
} // namespace

// Sizes are 26.6 at 72 dpi, so points equal pixels: 20 px with xScale 0.75 gives 960 by 1280
// units, glyphs 15 px wide per 20 high.
static void setSize(float pixelHeight, float xScale) {
  FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(pixelHeight * xScale * 64.0f)),
                   static_cast<FT_F26Dot6>(std::lround(pixelHeight * 64.0f)), 72, 72);
}

// The glyph in the slot, its bitmap's top-left corner put at pen (26.6).
static Placed place(long pen) {
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  Placed p;
  // Rounds the 26.6 pen to the nearest pixel: pen 100 gives (100 + 32) >> 6 = 2.
  p.x = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
  // bitmap_top counts up from the baseline, so it is negated to count down.
  p.y = -slot->bitmap_top;
  p.w = static_cast<int>(bm.width);
  p.h = static_cast<int>(bm.rows);
  p.pixels.resize(static_cast<size_t>(p.w) * p.h);
  for (int r = 0; r < p.h; ++r)
    for (int col = 0; col < p.w; ++col) p.pixels[static_cast<size_t>(r) * p.w + col] = bm.buffer[r * bm.pitch + col];
  return p;
}

TextMask renderText(const std::string& text, float pixelHeight, float xScale, float tracking, int fineness) {
  TextMask result;
  if (!face) return result;
  setSize(pixelHeight, xScale);
  constexpr FT_Int32 loadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;
  std::vector<Placed> glyphs;
  std::vector<std::pair<FT_UInt, long>> pens; // each drawn glyph and its pen position, for the finer pass
  long pen = 0; // 26.6
  FT_UInt previous = 0;
  // Each byte is looked up as its own character code; unsigned so bytes above 127 stay positive.
  for (unsigned char c : text) {
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (previous && index && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0) pen += kern.x;
    }
    // A glyph that fails to load is skipped without moving the pen or changing the kerning
    // partner.
    if (FT_Load_Glyph(face, index, loadFlags) != 0) continue;
    Placed p = place(pen);
    // Inkless glyphs such as spaces still advance the pen but are not drawn or remembered.
    if (p.w > 0 && p.h > 0) {
      glyphs.push_back(std::move(p));
      pens.emplace_back(index, pen);
    }
    // Tracking is in pixels, converted to 26.6 and added after every glyph, the last included.
    pen += face->glyph->advance.x + static_cast<long>(std::lround(tracking * 64.0f));
    previous = index;
  }
  if (fineness > 1) {
    // Each size hints and rounds its own advances; taking the positions from
    // the original size keeps the finer word exactly as wide.
    glyphs.clear();
    setSize(pixelHeight * static_cast<float>(fineness), xScale);
    for (const auto& [index, at] : pens) {
      if (FT_Load_Glyph(face, index, loadFlags) != 0) continue;
      // Pen 640 (10 px) at fineness 4 becomes 2560, 40 finer pixels.
      Placed p = place(at * fineness);
      if (p.w > 0 && p.h > 0) glyphs.push_back(std::move(p));
    }
  }
  if (glyphs.empty()) return result;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const Placed& g : glyphs) {
    left = std::min(left, g.x);
    top = std::min(top, g.y);
    right = std::max(right, g.x + g.w);
    bottom = std::max(bottom, g.y + g.h);
  }
  Mask mask(right - left, bottom - top);
  for (const Placed& g : glyphs)
    for (int r = 0; r < g.h; ++r)
      for (int col = 0; col < g.w; ++col) {
        float& dst = mask.at(g.x - left + col, g.y - top + r);
        // Where glyphs overlap their coverage adds, clamped at 1.
        dst = std::min(1.0f, dst + g.pixels[static_cast<size_t>(r) * g.w + col] / 255.0f);
      }
  result.mask = std::move(mask);
  // y counts from the baseline, so a top of -14 puts the baseline at row 14.
  result.baseline = -top;
  result.originX = -left;
  return result;
}
