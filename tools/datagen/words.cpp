// The greeting, one picture per word: white anti-aliased letters with a soft
// blue glow on black. The demo adds a word onto the clouds, so black shows
// nothing; the letters' coverage is also the alpha channel.
#include <algorithm>
#include <array>
#include <cstdio>

#include "core/word_pictures.h"
#include "image.h"
#include "pictures.h"
#include "text.h"
#include "tga.h"

namespace {

struct Word {
  const char* text;
  int visibleWidth; // columns that lie on the screen where the word is shown
};

// In sentence order, as wordPictureFiles names them. "come" is drawn 0.2
// screen units right of the centre: 0.2 * 128 = 25.6 columns of it fall off
// the right edge.
const std::array<Word, wordCount> words = {{
    {"WEL", 128},   {"COME", 102}, {"TO", 128},    {"OUR", 128},   {"DEMO", 128}, {"FOR", 128},
    {"FIMO", 128},  {"QO", 128},   {"FROM", 128},  {"MIB", 128},   {"KELBO", 128}, {"TWO", 128},
    {"WEEKS", 128}, {"OF", 128},   {"HARD", 128},  {"WORK", 128},  {"WE", 128},   {"ARE", 128},
    {"TIRED", 128}, {"LET", 128},  {"US", 128},    {"SLEEP", 128},
}};

constexpr float xScale = 0.75f; // the screen shows 256 columns 640 wide and 256 rows 480 high
constexpr int glowRadius = 4;   // blur() reaches 3 * (radius / 2) pixels
constexpr int margin = 3 * (glowRadius / 2) + 1;
constexpr Colour glowColour = {0.30f, 0.55f, 1.0f};

bool fits(float em) {
  const TextMask cap = renderText("H", em, xScale);
  const int baseline = (wordPictureHeight + cap.mask.height) / 2;
  for (const Word& w : words) {
    const TextMask t = renderText(w.text, em, xScale);
    if (margin + t.mask.width > w.visibleWidth - margin) return false;
    if (baseline - t.baseline < margin) return false;
    if (baseline - t.baseline + t.mask.height > wordPictureHeight - margin) return false;
  }
  return true;
}

// One word; at a fineness above 1 the letters are rasterised finer but
// stand where the original's stand, pen and baseline scaled.
Image wordPicture(const Word& w, float em, int baseline, int fineness) {
  const TextMask original = renderText(w.text, em, xScale);
  const TextMask t = fineness == 1 ? original : renderText(w.text, em, xScale, 0.0f, fineness);
  Image picture(wordPictureWidth, wordPictureHeight, fineness);
  Mask letters(picture.width, picture.height);
  const int left = (margin + original.originX) * fineness - t.originX;
  const int top = baseline * fineness - t.baseline;
  for (int y = 0; y < t.mask.height; ++y)
    for (int x = 0; x < t.mask.width; ++x)
      if (left + x < letters.width && top + y < letters.height && left + x >= 0 && top + y >= 0)
        letters.at(left + x, top + y) = t.mask.at(x, y);
  const Mask glow = blur(letters, glowRadius, fineness);

  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const float cover = letters.at(x, y);
      const float halo = std::min(1.0f, glow.at(x, y) * 1.6f) * 0.8f;
      float* p = picture.at(x, y);
      p[0] = cover + glowColour.r * halo * (1.0f - cover);
      p[1] = cover + glowColour.g * halo * (1.0f - cover);
      p[2] = cover + glowColour.b * halo * (1.0f - cover);
      p[3] = cover;
    }
  return picture;
}

} // namespace

bool writeWordPictures(const std::string& folder) {
  // One size for the whole sentence: the largest at which every word fits.
  float em = 60.0f;
  while (em > 8.0f && !fits(em)) em -= 1.0f;
  const TextMask cap = renderText("H", em, xScale);
  const int baseline = (wordPictureHeight + cap.mask.height) / 2;

  for (int i = 0; i < wordCount; ++i) {
    const Word& w = words[static_cast<std::size_t>(i)];
    if (!writePicture(folder, wordPictureFiles[static_cast<std::size_t>(i)],
                      [&](int fineness) { return wordPicture(w, em, baseline, fineness); }))
      return false;
  }
  return true;
}
