#include "art.h"

#include <algorithm>
#include <cmath>

#include "text.h"

void fill(Image& image, Colour c) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 1.0f;
    }
}

void verticalGradient(Image& image, Colour top, Colour middle, Colour bottom) {
  for (int y = 0; y < image.height; ++y) {
    const float t = (y + 0.5f) / image.height;
    const Colour c = t < 0.5f ? mix(top, middle, t * 2.0f) : mix(middle, bottom, (t - 0.5f) * 2.0f);
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 1.0f;
    }
  }
}

void addNebula(Image& image, Colour colour, float strength, int period, std::uint32_t seed) {
  const float cell = static_cast<float>(image.width) / period;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float n = fractalNoise(x / cell, y / cell, period, 5, seed);
      const float v = smoothstep(0.35f, 0.85f, n);
      addColour(image, x, y, colour, strength * v * v);
    }
}

void addStars(Image& image, Rng& rng, int count, float brightness) {
  for (int i = 0; i < count; ++i) {
    const int x = rng.below(image.width);
    const int y = rng.below(image.height);
    const float b = brightness * (0.3f + 0.7f * rng.unit() * rng.unit());
    const Colour tint = mix({0.7f, 0.8f, 1.0f}, {1.0f, 0.9f, 0.75f}, rng.unit());
    addColour(image, x, y, tint, b);
    if (b > brightness * 0.6f) {
      addColour(image, x - 1, y, tint, b * 0.3f);
      addColour(image, x + 1, y, tint, b * 0.3f);
      addColour(image, x, y - 1, tint, b * 0.3f);
      addColour(image, x, y + 1, tint, b * 0.3f);
    }
  }
}

void vignette(Image& image, float strength) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float dx = (x + 0.5f) / image.width * 2.0f - 1.0f;
      const float dy = (y + 0.5f) / image.height * 2.0f - 1.0f;
      const float k = 1.0f - strength * smoothstep(0.4f, 1.5f, dx * dx + dy * dy);
      float* p = image.at(x, y);
      p[0] *= k;
      p[1] *= k;
      p[2] *= k;
    }
}

void setAlpha(Image& image, float alpha) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.at(x, y)[3] = alpha;
}

static float screenDistance(float x, float y, float cx, float cy) {
  const float dx = (x - cx) / screenAspect;
  const float dy = y - cy;
  return std::sqrt(dx * dx + dy * dy);
}

void addGlowRing(Image& image, float cx, float cy, float radius, float width, Colour colour, float strength) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float d = screenDistance(x + 0.5f, y + 0.5f, cx, cy) - radius;
      const float line = clamp01(1.0f - std::fabs(d) / width);
      const float halo = std::exp(-d * d / (width * width * 12.0f));
      addColour(image, x, y, colour, strength * (line + 0.35f * halo));
    }
}

void addGlowDisc(Image& image, float cx, float cy, float radius, Colour colour, float strength) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float d = screenDistance(x + 0.5f, y + 0.5f, cx, cy) / radius;
      addColour(image, x, y, colour, strength * std::exp(-d * d * 2.5f));
    }
}

static Mask dilate(const Mask& mask, int radius) {
  if (radius <= 0) return mask;
  Mask out(mask.width, mask.height);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      float best = 0.0f;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          if (d > radius + 0.5f) continue;
          best = std::max(best, mask.get(x + dx, y + dy) * clamp01(radius + 1.0f - d));
        }
      out.at(x, y) = best;
    }
  return out;
}

int drawText(Image& image, const std::string& text, float em, int x, int baseline, Align align, const TextLook& look,
             float tracking) {
  const TextMask t = renderText(text, em, screenAspect, tracking);
  if (t.mask.width == 0) return 0;
  int left = x;
  if (align == Align::centre) left = x - t.mask.width / 2;
  if (align == Align::right) left = x - t.mask.width;
  const int top = baseline - t.baseline;
  const int border = std::max(look.glowRadius * 2, look.outlineWidth + look.shadowOffset + 2);
  const Mask letters = pad(t.mask, border);
  const int ox = left - border;
  const int oy = top - border;
  const Mask outline = dilate(letters, look.outlineWidth);

  if (look.glowStrength > 0.0f) {
    const Mask glow = blur(outline, look.glowRadius);
    for (int y = 0; y < glow.height; ++y)
      for (int xx = 0; xx < glow.width; ++xx) addColour(image, ox + xx, oy + y, look.glow, look.glowStrength * glow.at(xx, y));
  }
  if (look.shadowStrength > 0.0f) {
    for (int y = 0; y < outline.height; ++y)
      for (int xx = 0; xx < outline.width; ++xx)
        blendColour(image, ox + xx + look.shadowOffset, oy + y + look.shadowOffset, {0, 0, 0},
                    look.shadowStrength * outline.at(xx, y));
  }
  if (look.outlineWidth > 0) {
    for (int y = 0; y < outline.height; ++y)
      for (int xx = 0; xx < outline.width; ++xx) blendColour(image, ox + xx, oy + y, look.outline, outline.at(xx, y));
  }
  const float inkTop = static_cast<float>(border);
  const float inkHeight = static_cast<float>(t.mask.height);
  for (int y = 0; y < letters.height; ++y) {
    const float v = clamp01((y + 0.5f - inkTop) / inkHeight);
    Colour c;
    if (look.chrome) {
      if (v < 0.52f)
        c = mix(look.fillTop, {1.0f, 1.0f, 1.0f}, std::pow(v / 0.52f, 1.6f));
      else
        c = mix({0.22f, 0.12f, 0.10f}, look.fillBottom, std::pow((v - 0.52f) / 0.48f, 0.8f));
    } else {
      c = mix(look.fillTop, look.fillBottom, v);
    }
    for (int xx = 0; xx < letters.width; ++xx) blendColour(image, ox + xx, oy + y, c, letters.at(xx, y));
  }
  return t.mask.width;
}

float fitText(const std::string& text, float em, int maxWidth, float tracking) {
  while (em > 6.0f && renderText(text, em, screenAspect, tracking).mask.width > maxWidth) em -= 0.5f;
  return em;
}
