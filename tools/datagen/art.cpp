/*
 * Paints procedural backgrounds, lights and styled text into float RGBA images. An image can be
 * finer than the original by image.fineness; painters take positions and sizes in the original's
 * pixels and scale them by fineness, so a finer image gets the same picture with smoother edges.
 * The light-adding painters go through addColour. Text builds its layers from one padded mask of
 * the letters and its grown outline, drawn glow, shadow, outline, then fill, each over the last.
 */
#include "art.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    // Sampled at row centres; the upper half blends top to middle and the lower half middle to
    // bottom, so t 0.25 lies halfway between top and middle.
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
  // Cell size in original pixels: period cells span the width at any fineness.
  const float cell = static_cast<float>(image.originalWidth()) / period;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float n = fractalNoise((image.centre(x) - 0.5f) / cell, (image.centre(y) - 0.5f) / cell, period, 5, seed);
      // Only noise above 0.35 shows, reaching full at 0.85, and the square keeps faint wisps
      // faint.
      const float v = smoothstep(0.35f, 0.85f, n);
      addColour(image, x, y, colour, strength * v * v);
    }
}

// Adds colour * k over a round area of the given size (in the original's
// pixels), centred at (cx, cy), its edge smoothed over one pixel.
static void addLightDisc(Image& image, float cx, float cy, float area, Colour c, float k) {
  // The radius of a circle of that area: an area of 1 gives about 0.56.
  const float radius = std::sqrt(area / 3.14159265f);
  const int f = image.fineness;
  const int x0 = static_cast<int>(std::floor((cx - radius) * f)) - 1;
  const int x1 = static_cast<int>(std::ceil((cx + radius) * f)) + 1;
  const int y0 = static_cast<int>(std::floor((cy - radius) * f)) - 1;
  const int y1 = static_cast<int>(std::ceil((cy + radius) * f)) + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = image.centre(x) - cx, dy = image.centre(y) - cy;
      // Coverage ramps over one fine pixel: full half a pixel inside the edge, none half a pixel
      // outside.
      const float cover = clamp01((radius - std::sqrt(dx * dx + dy * dy)) * f + 0.5f);
      if (cover > 0.0f) addColour(image, x, y, c, k * cover);
    }
}

void addPointLight(Image& image, int x, int y, Colour c, float k) {
  if (image.fineness == 1)
    addColour(image, x, y, c, k);
  else
    addLightDisc(image, x + 0.5f, y + 0.5f, 1.0f, c, k);
}

void addStars(Image& image, Rng& rng, int count, float brightness) {
  for (int i = 0; i < count; ++i) {
    const int x = rng.below(image.originalWidth());
    const int y = rng.below(image.originalHeight());
    // The product of two uniforms favours dim stars; b lies between 0.3 and 1 times brightness.
    const float b = brightness * (0.3f + 0.7f * rng.unit() * rng.unit());
    const Colour tint = mix({0.7f, 0.8f, 1.0f}, {1.0f, 0.9f, 0.75f}, rng.unit());
    const bool bright = b > brightness * 0.6f;
    if (image.fineness > 1) {
      // The cross of a bright star is the nearest a pixel grid comes to a
      // round glow: finer, a disc with the cross's light (five pixels at
      // 0.3), the star's own pixel brighter within it.
      if (bright) addLightDisc(image, x + 0.5f, y + 0.5f, 5.0f, tint, b * 0.3f);
      // Inside the cross's disc the star's own pixel adds 0.7 of b, the disc supplying the rest.
      addLightDisc(image, x + 0.5f, y + 0.5f, 1.0f, tint, bright ? b * 0.7f : b);
      continue;
    }
    addColour(image, x, y, tint, b);
    if (bright) {
      addColour(image, x - 1, y, tint, b * 0.3f);
      addColour(image, x + 1, y, tint, b * 0.3f);
      addColour(image, x, y - 1, tint, b * 0.3f);
      addColour(image, x, y + 1, tint, b * 0.3f);
    }
  }
}

void addGlowLine(Image& image, int row, int x0, int x1, Colour core, float coreStrength, Colour halo,
                 float haloStrength, const std::function<float(float)>& along) {
  const int f = image.fineness;
  // Rows from one above the line to one below, in fine pixels, clipped to the image.
  for (int y = std::max(0, (row - 1) * f); y < std::min(image.height, (row + 2) * f); ++y) {
    const float d = std::fabs(image.centre(y) - (row + 0.5f));
    // The halo row's light, spread from twice its strength at the line to
    // nothing a pixel further: the same light per row, but no step.
    const bool inCore = d < 0.5f;
    // The halo fades linearly: twice haloStrength at d 0.5, once at d 1.0, none at d 1.5.
    const float strength = inCore ? coreStrength : haloStrength * (2.0f * (1.5f - d));
    if (!inCore && d >= 1.5f) continue;
    for (int x = std::max(0, x0 * f); x < std::min(image.width, x1 * f); ++x)
      addColour(image, x, y, inCore ? core : halo, along(image.centre(x) - 0.5f) * strength);
  }
}

void vignette(Image& image, float strength) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Coordinates run from -1 to 1 across the image; darkening starts at squared distance 0.4
      // and is full from 1.5, short of the corners' 2.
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
      const float d = screenDistance(image.centre(x), image.centre(y), cx, cy) - radius;
      // The line falls linearly to nothing at width from the radius; a wider Gaussian halo is
      // added at 0.35 of it.
      const float line = clamp01(1.0f - std::fabs(d) / width);
      const float halo = std::exp(-d * d / (width * width * 12.0f));
      addColour(image, x, y, colour, strength * (line + 0.35f * halo));
    }
}

void addGlowDisc(Image& image, float cx, float cy, float radius, Colour colour, float strength) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float d = screenDistance(image.centre(x), image.centre(y), cx, cy) / radius;
      // Gaussian falloff: at one radius the light is exp(-2.5), about 8 percent.
      addColour(image, x, y, colour, strength * std::exp(-d * d * 2.5f));
    }
}

// Grows the mask by radius pixels of the original, the last one fading; on a
// mask `fineness` times finer it reaches as far.
static Mask dilate(const Mask& mask, int radius, int fineness) {
  if (radius <= 0) return mask;
  struct Reach {
    int dx, dy;
    float weight;
  };
  std::vector<Reach> reach;
  // Offsets reach radius plus half an original pixel, counted in fine pixels: radius 2 at fineness
  // 2 gives span 5.
  const int span = static_cast<int>(std::floor((radius + 0.5f) * fineness));
  for (int dy = -span; dy <= span; ++dy)
    for (int dx = -span; dx <= span; ++dx) {
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy)) / fineness;
      if (d > radius + 0.5f) continue;
      // Full weight within radius, then falling to 0.5 at the outer edge, radius plus half a
      // pixel.
      reach.push_back({dx, dy, clamp01(radius + 1.0f - d)});
    }
  // Spread from the inked pixels only: the padding around letters is most
  // of a mask.
  Mask out(mask.width, mask.height);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const float v = mask.at(x, y);
      if (v <= 0.0f) continue;
      for (const Reach& r : reach) {
        const int tx = x + r.dx, ty = y + r.dy;
        if (tx < 0 || ty < 0 || tx >= mask.width || ty >= mask.height) continue;
        float& dst = out.at(tx, ty);
        // Max, not sum, so overlapping spreads keep the strongest value.
        dst = std::max(dst, v * r.weight);
      }
    }
  return out;
}

int drawText(Image& image, const std::string& text, float em, int x, int baseline, Align align, const TextLook& look,
             float tracking) {
  // Placed by the original's ink; a finer picture gets finer glyphs at the
  // same pen position, and every width below in its pixels.
  const int f = image.fineness;
  const TextMask original = renderText(text, em, screenAspect, tracking);
  if (original.mask.width == 0) return 0;
  const TextMask fine = f == 1 ? TextMask{} : renderText(text, em, screenAspect, tracking, f);
  const TextMask& t = f == 1 ? original : fine;
  if (t.mask.width == 0) return 0;
  int left = x;
  // Alignment uses the original's width, so the layout matches at every fineness.
  if (align == Align::centre) left = x - original.mask.width / 2;
  if (align == Align::right) left = x - original.mask.width;
  // The original's ink left, moved to fine pixels, less the fine glyph's own origin.
  left = (left + original.originX) * f - t.originX;
  const int top = baseline * f - t.baseline;
  // Padding wide enough for the glow's blur and the offset shadow, so neither is clipped at the
  // mask's edge.
  const int border = std::max(look.glowRadius * 2, look.outlineWidth + look.shadowOffset + 2) * f;
  const Mask letters = pad(t.mask, border);
  const int ox = left - border;
  const int oy = top - border;
  const Mask outline = dilate(letters, look.outlineWidth, f);
  const int shadowOffset = look.shadowOffset * f;

  if (look.glowStrength > 0.0f) {
    // The glow blurs the outline rather than the letters, so it surrounds the outline.
    const Mask glow = blur(outline, look.glowRadius, f);
    for (int y = 0; y < glow.height; ++y)
      for (int xx = 0; xx < glow.width; ++xx) addColour(image, ox + xx, oy + y, look.glow, look.glowStrength * glow.at(xx, y));
  }
  if (look.shadowStrength > 0.0f) {
    for (int y = 0; y < outline.height; ++y)
      for (int xx = 0; xx < outline.width; ++xx)
        blendColour(image, ox + xx + shadowOffset, oy + y + shadowOffset, {0, 0, 0},
                    look.shadowStrength * outline.at(xx, y));
  }
  if (look.outlineWidth > 0) {
    for (int y = 0; y < outline.height; ++y)
      for (int xx = 0; xx < outline.width; ++xx) blendColour(image, ox + xx, oy + y, look.outline, outline.at(xx, y));
  }
  const float inkTop = static_cast<float>(border);
  const float inkHeight = static_cast<float>(t.mask.height);
  // v runs from 0 to 1 over the ink's height only, not over the padding.
  for (int y = 0; y < letters.height; ++y) {
    const float v = clamp01((y + 0.5f - inkTop) / inkHeight);
    Colour c;
    if (look.chrome) {
      // Chrome: the upper 52 percent brightens from fillTop to white, then the lower part restarts
      // dark and rises to fillBottom, a hard horizon between them.
      if (v < 0.52f)
        c = mix(look.fillTop, {1.0f, 1.0f, 1.0f}, std::pow(v / 0.52f, 1.6f));
      else
        c = mix({0.22f, 0.12f, 0.10f}, look.fillBottom, std::pow((v - 0.52f) / 0.48f, 0.8f));
    } else {
      c = mix(look.fillTop, look.fillBottom, v);
    }
    for (int xx = 0; xx < letters.width; ++xx) blendColour(image, ox + xx, oy + y, c, letters.at(xx, y));
  }
  // The width in the original's pixels, whatever the fineness.
  return original.mask.width;
}

float fitText(const std::string& text, float em, int maxWidth, float tracking) {
  while (em > 6.0f && renderText(text, em, screenAspect, tracking).mask.width > maxWidth) em -= 0.5f;
  return em;
}
