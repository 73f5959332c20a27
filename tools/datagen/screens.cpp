// The full-screen pictures: 256 x 256, stretched over the 4:3 screen.
#include <cmath>
#include <vector>

#include "art.h"
#include "pictures.h"
#include "rng.h"
#include "tga.h"

namespace {

constexpr int size = 256;

// The group's logo, shown while the warm fountain sprays over it.
Image groupLogo() {
  Image image(size, size);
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
Image titlePicture() {
  Image image(size, size);
  verticalGradient(image, {0.0f, 0.0f, 0.03f}, {0.02f, 0.03f, 0.10f}, {0.03f, 0.02f, 0.08f});
  addNebula(image, {0.15f, 0.35f, 0.75f}, 0.40f, 4, 21u);
  addNebula(image, {0.45f, 0.12f, 0.55f}, 0.25f, 8, 27u);
  Rng rng(23);
  addStars(image, rng, 260, 0.9f);
  // the planet: a huge disc below the picture with a bright atmosphere
  const float pcx = 128.0f, pcy = 560.0f, pr = 330.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - pcx) / screenAspect;
      const float dy = y + 0.5f - pcy;
      const float d = std::sqrt(dx * dx + dy * dy) - pr;
      if (d < 0.0f) {
        const float shade = clamp01(-d / 90.0f);
        const float bands = 0.5f + 0.5f * std::sin((y + 0.5f) * 0.35f + fractalNoise(x / 32.0f, y / 16.0f, 8, 3, 5u) * 5.0f);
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
Image greetings() {
  Image image(size, size);
  verticalGradient(image, {0.0f, 0.10f, 0.12f}, {0.01f, 0.05f, 0.08f}, {0.0f, 0.01f, 0.03f});
  addNebula(image, {0.05f, 0.45f, 0.40f}, 0.25f, 4, 41u);
  // fine diagonal stripes and scanlines
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (((x + y) / 3) % 4 == 0) addColour(image, x, y, {0.02f, 0.10f, 0.10f}, 0.6f);
      if (y % 2 == 0) {
        float* p = image.at(x, y);
        p[0] *= 0.85f;
        p[1] *= 0.85f;
        p[2] *= 0.85f;
      }
    }
  Rng rng(43);
  addStars(image, rng, 90, 0.6f);
  // frame lines under the heading and along the bottom
  for (int x = 12; x < size - 12; ++x) {
    const float fade = smoothstep(12.0f, 60.0f, static_cast<float>(x)) * smoothstep(244.0f, 196.0f, static_cast<float>(x));
    for (int k = -1; k <= 1; ++k) {
      addColour(image, x, 50 + k, {0.3f, 1.0f, 0.8f}, fade * (k == 0 ? 0.9f : 0.25f));
      addColour(image, x, 242 + k, {0.3f, 1.0f, 0.8f}, fade * (k == 0 ? 0.6f : 0.15f));
    }
  }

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
Image sunset() {
  Image image(size, size);
  const int horizon = 160;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float* p = image.at(x, y);
      Colour c;
      if (y < horizon) {
        const float t = static_cast<float>(y) / horizon;
        c = t < 0.6f ? mix({0.03f, 0.0f, 0.10f}, {0.35f, 0.05f, 0.40f}, t / 0.6f)
                     : mix({0.35f, 0.05f, 0.40f}, {0.95f, 0.35f, 0.30f}, (t - 0.6f) / 0.4f);
      } else {
        const float t = static_cast<float>(y - horizon) / (size - horizon);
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
    addColour(image, x, y, {1.0f, 0.9f, 1.0f}, 0.6f * (1.0f - y / 90.0f) * rng.unit());
  }
  // the sun: a striped disc sitting on the horizon
  const float scx = 128.0f, scy = 118.0f, sr = 62.0f;
  for (int y = 0; y < horizon; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - scx) / screenAspect;
      const float dy = y + 0.5f - scy;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float t = clamp01((y + 0.5f - (scy - sr)) / (2.0f * sr));
      const Colour sun = mix({1.0f, 0.95f, 0.45f}, {1.0f, 0.20f, 0.55f}, t);
      const float edge = clamp01(sr - d + 0.5f);
      // gaps that widen towards the bottom of the sun
      const float gapPeriod = 9.0f;
      const float phase = std::fmod(y + 0.5f - scy, gapPeriod);
      const float gapWidth = t > 0.45f ? (t - 0.45f) * 10.0f : 0.0f;
      const bool gap = y > scy && phase >= 0.0f && phase < gapWidth;
      if (!gap) blendColour(image, x, y, sun, edge);
      addColour(image, x, y, {1.0f, 0.35f, 0.45f}, 0.35f * std::exp(-(d - sr) * (d - sr) / 500.0f) * (d > sr ? 1.0f : 0.0f));
    }
  // mountains: two layers of ridges in front of the sun
  for (int layer = 0; layer < 2; ++layer) {
    const Colour ridgeColour = layer == 0 ? Colour{0.16f, 0.03f, 0.22f} : Colour{0.07f, 0.0f, 0.12f};
    for (int x = 0; x < size; ++x) {
      const float n = fractalNoise(x / (layer == 0 ? 40.0f : 24.0f), 3.0f + layer * 7.0f, 16, 4, 71u + layer);
      const float far = std::fabs(x - 128.0f) / 128.0f;
      const int top = horizon - static_cast<int>((layer == 0 ? 34.0f : 20.0f) * n * (0.35f + far));
      for (int y = top; y < horizon; ++y) {
        blendColour(image, x, y, ridgeColour, 1.0f);
        if (y == top) addColour(image, x, y, {1.0f, 0.3f, 0.7f}, layer == 0 ? 0.35f : 0.55f);
      }
    }
  }
  // the grid floor in perspective
  for (int y = horizon; y < size; ++y) {
    const float depth = 18.0f / (y - horizon + 1.5f); // distance of this row
    for (int x = 0; x < size; ++x) {
      const float worldX = (x + 0.5f - 128.0f) * depth / 12.0f;
      const float gx = std::fabs(worldX - std::round(worldX));
      const float gz = std::fabs(depth * 2.0f - std::round(depth * 2.0f));
      const float width = 0.02f + 0.05f / depth;
      const float line = std::fmax(clamp01(1.0f - gx / (width * depth * 0.5f + 0.03f)), clamp01(1.0f - gz / (0.04f * depth + 0.02f)));
      const float fade = clamp01(0.9f / depth);
      addColour(image, x, y, {1.0f, 0.25f, 0.85f}, line * fade);
    }
  }
  for (int x = 0; x < size; ++x) {
    addColour(image, x, horizon, {1.0f, 0.6f, 0.9f}, 0.9f);
    addColour(image, x, horizon - 1, {1.0f, 0.4f, 0.8f}, 0.3f);
    addColour(image, x, horizon + 1, {1.0f, 0.4f, 0.8f}, 0.3f);
  }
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
Image closing() {
  Image image(size, size);
  const float cx = 128.0f, cy = 104.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - cx) / screenAspect;
      const float dy = y + 0.5f - cy;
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
  return writeTga(folder + "/mibkelbo.tga", groupLogo()) && writeTga(folder + "/vorexm.tga", titlePicture()) &&
         writeTga(folder + "/greetsc.tga", greetings()) && writeTga(folder + "/tolv.tga", sunset()) &&
         writeTga(folder + "/shout.tga", closing());
}
