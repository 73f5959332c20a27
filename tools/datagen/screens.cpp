// The full-screen pictures: 256 x 256, stretched over the 4:3 screen. Every
// position and size below is in the pixels of those 256; a finer picture
// samples the same drawing at its finer pixels' centres.
#include <cmath>
#include <vector>

#include "art.h"
#include "pictures.h"
#include "rng.h"
#include "tga.h"

namespace {

constexpr int size = 256;

// The group's logo, shown while the warm fountain sprays over it.
Image groupLogo(int fineness) {
  Image image(size, size, fineness);
  verticalGradient(image, {0.03f, 0.01f, 0.06f}, {0.10f, 0.02f, 0.14f}, {0.02f, 0.0f, 0.04f});
  addNebula(image, {0.55f, 0.10f, 0.45f}, 0.35f, 4, 3u);
  addNebula(image, {0.10f, 0.15f, 0.55f}, 0.30f, 4, 9u);
  Rng rng(11);
  addStars(image, rng, 160, 0.8f);
  addGlowDisc(image, 128, 112, 80, {0.45f, 0.12f, 0.35f}, 0.5f);
  addGlowRing(image, 128, 112, 84, 2.2f, {1.0f, 0.55f, 0.25f}, 0.9f);
  addGlowRing(image, 128, 112, 92, 1.0f, {1.0f, 0.35f, 0.55f}, 0.5f);

  TextLook big;
  big.fillTop = {1.0f, 0.95f, 0.65f};
  big.fillBottom = {0.95f, 0.38f, 0.08f};
  big.outline = {0.18f, 0.03f, 0.05f};
  big.outlineWidth = 2;
  big.glow = {1.0f, 0.45f, 0.15f};
  big.glowStrength = 0.9f;
  big.glowRadius = 6;
  big.shadowOffset = 3;
  big.shadowStrength = 0.6f;
  drawText(image, "MIB", fitText("MIB", 86.0f, 150), 128, 140, Align::centre, big);

  TextLook wide = big;
  wide.fillTop = {1.0f, 1.0f, 1.0f};
  wide.fillBottom = {1.0f, 0.70f, 0.85f};
  wide.glow = {1.0f, 0.25f, 0.55f};
  wide.glowStrength = 0.8f;
  wide.glowRadius = 4;
  wide.outlineWidth = 1;
  wide.shadowOffset = 2;
  drawText(image, "KELBO", fitText("KELBO", 40.0f, 200, 6.0f), 128, 226, Align::centre, wide, 6.0f);

  TextLook small;
  small.fillTop = {0.80f, 0.85f, 1.0f};
  small.fillBottom = {0.55f, 0.65f, 1.0f};
  small.glow = {0.3f, 0.4f, 1.0f};
  small.glowStrength = 0.5f;
  small.glowRadius = 2;
  drawText(image, "PRESENTS", 13.0f, 128, 248, Align::centre, small, 3.0f);
  vignette(image, 0.6f);
  setAlpha(image, 1.0f);
  return image;
}

} // namespace

// The title, over deep space with a planet's rim; the models fly across the
// lower part, so the title stays in the top third.
Image titlePicture(int fineness) {
  Image image(size, size, fineness);
  verticalGradient(image, {0.0f, 0.0f, 0.03f}, {0.02f, 0.03f, 0.10f}, {0.03f, 0.02f, 0.08f});
  addNebula(image, {0.15f, 0.35f, 0.75f}, 0.40f, 4, 21u);
  addNebula(image, {0.45f, 0.12f, 0.55f}, 0.25f, 8, 27u);
  Rng rng(23);
  addStars(image, rng, 260, 0.9f);
  // the planet: a huge disc below the picture with a bright atmosphere
  const float pcx = 128.0f, pcy = 560.0f, pr = 330.0f;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float px = image.centre(x), py = image.centre(y);
      const float dx = (px - pcx) / screenAspect;
      const float dy = py - pcy;
      const float d = std::sqrt(dx * dx + dy * dy) - pr;
      if (d < 0.0f) {
        const float shade = clamp01(-d / 90.0f);
        const float swirl = fractalNoise((px - 0.5f) / 32.0f, (py - 0.5f) / 16.0f, 8, 3, 5u);
        const float bands = 0.5f + 0.5f * std::sin(py * 0.35f + swirl * 5.0f);
        const Colour ground = mix({0.10f, 0.25f, 0.45f}, {0.02f, 0.04f, 0.10f}, shade);
        blendColour(image, x, y, mix(ground, scale(ground, 1.4f), bands * 0.5f), 1.0f);
      }
      const float atmosphere = std::exp(-d * d / 60.0f) * (d < 0.0f ? 1.0f : 0.8f);
      addColour(image, x, y, {0.45f, 0.75f, 1.0f}, 0.9f * atmosphere);
      if (d > 0.0f) addColour(image, x, y, {0.2f, 0.4f, 0.9f}, 0.35f * std::exp(-d / 18.0f));
    }

  TextLook chrome;
  chrome.chrome = true;
  chrome.fillTop = {0.15f, 0.35f, 0.80f};
  chrome.fillBottom = {1.0f, 0.80f, 0.45f};
  chrome.outline = {0.02f, 0.03f, 0.12f};
  chrome.outlineWidth = 2;
  chrome.glow = {0.25f, 0.55f, 1.0f};
  chrome.glowStrength = 1.1f;
  chrome.glowRadius = 6;
  chrome.shadowOffset = 3;
  chrome.shadowStrength = 0.7f;
  drawText(image, "VOREX", fitText("VOREX", 80.0f, 224, 2.0f), 128, 78, Align::centre, chrome, 2.0f);

  TextLook sub;
  sub.fillTop = {0.85f, 0.92f, 1.0f};
  sub.fillBottom = {0.55f, 0.75f, 1.0f};
  sub.glow = {0.2f, 0.45f, 1.0f};
  sub.glowStrength = 0.6f;
  sub.glowRadius = 2;
  drawText(image, "A REAL-TIME JOURNEY", 12.0f, 128, 100, Align::centre, sub, 2.5f);
  vignette(image, 0.5f);
  setAlpha(image, 1.0f);
  return image;
}

namespace {

// Greetings in two columns; the emblem flies in between them.
Image greetings(int fineness) {
  Image image(size, size, fineness);
  verticalGradient(image, {0.0f, 0.10f, 0.12f}, {0.01f, 0.05f, 0.08f}, {0.0f, 0.01f, 0.03f});
  addNebula(image, {0.05f, 0.45f, 0.40f}, 0.25f, 4, 41u);
  // Fine diagonal stripes and scanlines. A stripe is three pixel diagonals
  // of every twelve, its edges where the staircase of pixels runs; finer
  // they are straight. The scanlines are every other row of the original,
  // pixel art that a finer picture can only repeat.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int diagonal = static_cast<int>(std::floor((image.centre(x) + image.centre(y) - 0.5f) / 3.0f));
      if (diagonal % 4 == 0) addColour(image, x, y, {0.02f, 0.10f, 0.10f}, 0.6f);
      if ((y / fineness) % 2 == 0) {
        float* p = image.at(x, y);
        p[0] *= 0.85f;
        p[1] *= 0.85f;
        p[2] *= 0.85f;
      }
    }
  Rng rng(43);
  addStars(image, rng, 90, 0.6f);
  // frame lines under the heading and along the bottom
  const auto fade = [](float x) { return smoothstep(12.0f, 60.0f, x) * smoothstep(244.0f, 196.0f, x); };
  const Colour frame = {0.3f, 1.0f, 0.8f};
  addGlowLine(image, 50, 12, size - 12, frame, 0.9f, frame, 0.25f, fade);
  addGlowLine(image, 242, 12, size - 12, frame, 0.6f, frame, 0.15f, fade);

  TextLook head;
  head.fillTop = {0.75f, 1.0f, 0.95f};
  head.fillBottom = {0.15f, 0.85f, 0.55f};
  head.outline = {0.0f, 0.08f, 0.06f};
  head.outlineWidth = 2;
  head.glow = {0.2f, 1.0f, 0.7f};
  head.glowStrength = 0.8f;
  head.glowRadius = 5;
  head.shadowOffset = 2;
  head.shadowStrength = 0.6f;
  drawText(image, "GREETINGS", fitText("GREETINGS", 40.0f, 224, 2.0f), 128, 40, Align::centre, head, 2.0f);

  const std::vector<const char*> left = {"PIXEL MONKS", "NULLPUNKT", "CYAN GHOSTS", "RASTERFOLK", "BYTE BARONS", "SINUS CLUB", "COPPER CREW"};
  const std::vector<const char*> right = {"FJORDFUNK", "POLYGONIA", "TAPE WIZARDS", "MOIRE MILL", "LOWRES LAB", "QUAD SQUAD", "THE SCROLLERS"};
  TextLook name;
  name.fillTop = {1.0f, 1.0f, 1.0f};
  name.fillBottom = {0.60f, 0.95f, 0.90f};
  name.outline = {0.0f, 0.05f, 0.05f};
  name.outlineWidth = 1;
  name.glow = {0.1f, 0.8f, 0.7f};
  name.glowStrength = 0.45f;
  name.glowRadius = 2;
  float em = 15.0f;
  for (const char* n : left) em = std::fmin(em, fitText(n, 15.0f, 84));
  for (const char* n : right) em = std::fmin(em, fitText(n, 15.0f, 84));
  for (size_t i = 0; i < left.size(); ++i) {
    const int baseline = 74 + static_cast<int>(i) * 24;
    drawText(image, left[i], em, 10, baseline, Align::left, name);
    drawText(image, right[i], em, 246, baseline, Align::right, name);
  }
  TextLook foot = name;
  foot.fillTop = {0.55f, 0.85f, 0.80f};
  foot.fillBottom = {0.35f, 0.65f, 0.60f};
  foot.outlineWidth = 0;
  foot.glowStrength = 0.3f;
  drawText(image, "AND EVERYONE AT THE PARTY", 10.0f, 128, 236, Align::centre, foot, 1.5f);
  vignette(image, 0.5f);
  setAlpha(image, 1.0f);
  return image;
}

// A neon sunset over a grid floor. The plasma later overwrites this
// texture, which is why it must be (at least) 256 x 256.
Image sunset(int fineness) {
  Image image(size, size, fineness);
  const int horizon = 160;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      const float row = image.centre(y) - 0.5f; // the row index at fineness 1
      Colour c;
      if (image.centre(y) < horizon) {
        const float t = row / horizon;
        c = t < 0.6f ? mix({0.03f, 0.0f, 0.10f}, {0.35f, 0.05f, 0.40f}, t / 0.6f)
                     : mix({0.35f, 0.05f, 0.40f}, {0.95f, 0.35f, 0.30f}, (t - 0.6f) / 0.4f);
      } else {
        const float t = (row - horizon) / (size - horizon);
        c = mix({0.12f, 0.0f, 0.15f}, {0.02f, 0.0f, 0.05f}, t);
      }
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 1.0f;
    }
  Rng rng(61);
  for (int i = 0; i < 120; ++i) {
    const int x = rng.below(size);
    const int y = rng.below(90);
    addPointLight(image, x, y, {1.0f, 0.9f, 1.0f}, 0.6f * (1.0f - y / 90.0f) * rng.unit());
  }
  // the sun: a striped disc sitting on the horizon
  const float scx = 128.0f, scy = 118.0f, sr = 62.0f;
  for (int y = 0; y < horizon * fineness; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float px = image.centre(x), py = image.centre(y);
      const float dx = (px - scx) / screenAspect;
      const float dy = py - scy;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float t = clamp01((py - (scy - sr)) / (2.0f * sr));
      const Colour sun = mix({1.0f, 0.95f, 0.45f}, {1.0f, 0.20f, 0.55f}, t);
      // the rim smoothed over one pixel of this picture
      const float edge = clamp01((sr - d) * fineness + 0.5f);
      // gaps that widen towards the bottom of the sun
      const float gapPeriod = 9.0f;
      const float phase = std::fmod(py - scy, gapPeriod);
      const float gapWidth = t > 0.45f ? (t - 0.45f) * 10.0f : 0.0f;
      const bool gap = std::floor(py) > scy && phase >= 0.0f && phase < gapWidth; // rows below the centre's row
      if (!gap) blendColour(image, x, y, sun, edge);
      addColour(image, x, y, {1.0f, 0.35f, 0.45f}, 0.35f * std::exp(-(d - sr) * (d - sr) / 500.0f) * (d > sr ? 1.0f : 0.0f));
    }
  // Mountains: two layers of ridges in front of the sun, each with a bright
  // edge one pixel of the original deep. The original fills whole rows up to
  // the ridge's height; finer, the ridge follows that height more closely.
  for (int layer = 0; layer < 2; ++layer) {
    const Colour ridgeColour = layer == 0 ? Colour{0.16f, 0.03f, 0.22f} : Colour{0.07f, 0.0f, 0.12f};
    for (int x = 0; x < image.width; ++x) {
      const float column = image.centre(x) - 0.5f;
      const float n = fractalNoise(column / (layer == 0 ? 40.0f : 24.0f), 3.0f + layer * 7.0f, 16, 4, 71u + layer);
      const float far = std::fabs(column - 128.0f) / 128.0f;
      const float height = (layer == 0 ? 34.0f : 20.0f) * n * (0.35f + far);
      for (int y = 0; y < horizon * fineness; ++y) {
        const float below = horizon - (image.centre(y) - 0.5f); // rows from here down to the horizon
        if (below > height) continue;
        blendColour(image, x, y, ridgeColour, 1.0f);
        if (below > height - 1.0f) addColour(image, x, y, {1.0f, 0.3f, 0.7f}, layer == 0 ? 0.35f : 0.55f);
      }
    }
  }
  // the grid floor in perspective
  for (int y = horizon * fineness; y < image.height; ++y) {
    const float depth = 18.0f / (image.centre(y) - 0.5f - horizon + 1.5f); // distance of this row
    for (int x = 0; x < image.width; ++x) {
      const float worldX = (image.centre(x) - 128.0f) * depth / 12.0f;
      const float gx = std::fabs(worldX - std::round(worldX));
      const float gz = std::fabs(depth * 2.0f - std::round(depth * 2.0f));
      const float width = 0.02f + 0.05f / depth;
      const float line = std::fmax(clamp01(1.0f - gx / (width * depth * 0.5f + 0.03f)), clamp01(1.0f - gz / (0.04f * depth + 0.02f)));
      const float fade = clamp01(0.9f / depth);
      addColour(image, x, y, {1.0f, 0.25f, 0.85f}, line * fade);
    }
  }
  addGlowLine(image, horizon, 0, size, {1.0f, 0.6f, 0.9f}, 0.9f, {1.0f, 0.4f, 0.8f}, 0.3f, [](float) { return 1.0f; });
  TextLook caption;
  caption.fillTop = {1.0f, 0.95f, 1.0f};
  caption.fillBottom = {1.0f, 0.55f, 0.85f};
  caption.outline = {0.15f, 0.0f, 0.18f};
  caption.outlineWidth = 1;
  caption.glow = {1.0f, 0.2f, 0.75f};
  caption.glowStrength = 0.8f;
  caption.glowRadius = 4;
  drawText(image, "NIGHT DRIVE", fitText("NIGHT DRIVE", 24.0f, 200, 3.0f), 128, 240, Align::centre, caption, 3.0f);
  setAlpha(image, 1.0f);
  return image;
}

// The closing screen: a sunburst behind the thanks.
Image closing(int fineness) {
  Image image(size, size, fineness);
  const float cx = 128.0f, cy = 104.0f;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float dx = (image.centre(x) - cx) / screenAspect;
      const float dy = image.centre(y) - cy;
      const float angle = std::atan2(dy, dx);
      const float r = std::sqrt(dx * dx + dy * dy);
      const float ray = 0.5f + 0.5f * std::cos(angle * 14.0f);
      const float centre = std::exp(-r * r / 9000.0f);
      const Colour base = mix({0.03f, 0.0f, 0.05f}, {0.22f, 0.04f, 0.16f}, centre);
      const Colour c = mix(base, scale(base, 1.7f), smoothstep(0.45f, 0.55f, ray));
      float* p = image.at(x, y);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 1.0f;
    }
  addNebula(image, {0.5f, 0.2f, 0.6f}, 0.2f, 4, 83u);
  addGlowDisc(image, cx, cy, 70, {1.0f, 0.45f, 0.30f}, 0.35f);

  TextLook thanks;
  thanks.fillTop = {1.0f, 1.0f, 0.80f};
  thanks.fillBottom = {1.0f, 0.55f, 0.15f};
  thanks.outline = {0.20f, 0.02f, 0.05f};
  thanks.outlineWidth = 2;
  thanks.glow = {1.0f, 0.40f, 0.20f};
  thanks.glowStrength = 0.9f;
  thanks.glowRadius = 6;
  thanks.shadowOffset = 3;
  thanks.shadowStrength = 0.7f;
  drawText(image, "THANKS", fitText("THANKS", 70.0f, 220, 2.0f), 128, 104, Align::centre, thanks, 2.0f);
  TextLook line = thanks;
  line.fillTop = {1.0f, 1.0f, 1.0f};
  line.fillBottom = {1.0f, 0.75f, 0.85f};
  line.glow = {1.0f, 0.25f, 0.55f};
  line.glowRadius = 4;
  line.outlineWidth = 1;
  line.shadowOffset = 2;
  drawText(image, "FOR WATCHING", fitText("FOR WATCHING", 28.0f, 210, 2.0f), 128, 140, Align::centre, line, 2.0f);

  TextLook credit;
  credit.chrome = true;
  credit.fillTop = {0.15f, 0.35f, 0.80f};
  credit.fillBottom = {1.0f, 0.80f, 0.45f};
  credit.outline = {0.02f, 0.03f, 0.12f};
  credit.outlineWidth = 1;
  credit.glow = {0.25f, 0.55f, 1.0f};
  credit.glowStrength = 0.7f;
  credit.glowRadius = 3;
  drawText(image, "VOREX BY MIB KELBO", fitText("VOREX BY MIB KELBO", 20.0f, 220, 1.5f), 128, 188, Align::centre, credit, 1.5f);
  TextLook small;
  small.fillTop = {0.9f, 0.85f, 1.0f};
  small.fillBottom = {0.7f, 0.6f, 0.95f};
  small.glow = {0.6f, 0.3f, 1.0f};
  small.glowStrength = 0.4f;
  small.glowRadius = 2;
  drawText(image, "SEE YOU AT THE NEXT PARTY", 11.0f, 128, 226, Align::centre, small, 2.0f);
  vignette(image, 0.6f);
  setAlpha(image, 1.0f);
  return image;
}

} // namespace

bool writeScreens(const std::string& folder) {
  return writePicture(folder, "mibkelbo.tga", groupLogo) && writePicture(folder, "vorexm.tga", titlePicture) &&
         writePicture(folder, "greetsc.tga", greetings) && writePicture(folder, "tolv.tga", sunset) &&
         writePicture(folder, "shout.tga", closing);
}
