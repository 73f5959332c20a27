/*
 * Implements the picture and mask helpers: colour arithmetic, adding and blending onto single
 * pixels, a three-pass box blur that comes close to a Gaussian, padding, and tileable hashed value
 * noise with its fractal sum.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

// t = 0 gives a and t = 1 gives b; t is not clamped, so values outside 0..1 extrapolate.
Colour mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scale(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// Storage is sized in fine pixels and starts at zero, so a new picture is black and fully
// transparent; 128 x 128 at fineness 4 holds 512 x 512 x 4 floats.
Image::Image(int w, int h, int k)
    : width(w * k), height(h * k), fineness(k), rgba(static_cast<size_t>(w * k) * (h * k) * 4, 0.0f) {}

Mask::Mask(int w, int h) : width(w), height(h), v(static_cast<size_t>(w) * h, 0.0f) {}

float Mask::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
  return at(x, y);
}

void addColour(Image& image, int x, int y, Colour c, float k) {
  // Coordinates are fine pixels; any outside the picture are dropped, so shapes may run off its
  // edge. Alpha is left as it is.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  float* p = image.at(x, y);
  p[0] += c.r * k;
  p[1] += c.g * k;
  p[2] += c.b * k;
}

void blendColour(Image& image, int x, int y, Colour c, float k) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  // At k = 1 the colour replaces the pixel; at 0.25 the pixel moves a quarter of the way towards
  // it.
  k = clamp01(k);
  float* p = image.at(x, y);
  p[0] += (c.r - p[0]) * k;
  p[1] += (c.g - p[1]) * k;
  p[2] += (c.b - p[2]) * k;
}

// A box `width` pixels wide along one direction. An odd box is centred on
// each pixel; an even one cannot be, so it takes the pixels that fit whole on
// each side and the next one on each side at half weight.
static void boxPass(const Mask& in, Mask& out, int width, bool horizontal) {
  const int half = (width - 1) / 2; // whole pixels on each side
  // Example: width 4 gives half 1 and edge 0.5, so three whole pixels plus two half pixels make a
  // weight of 4, which matches norm = 1/4.
  const float edge = width % 2 == 0 ? 0.5f : 0.0f;
  const float norm = 1.0f / static_cast<float>(width);
  const int lines = horizontal ? in.height : in.width;
  const int length = horizontal ? in.width : in.height;
  for (int line = 0; line < lines; ++line) {
    auto sample = [&](int i) -> float {
      if (i < 0 || i >= length) return 0.0f;
      return horizontal ? in.at(i, line) : in.at(line, i);
    };
    // The running sum starts as the window around i = 0. Samples outside the line count as zero,
    // so values fade towards the ends instead of being clamped.
    float sum = 0.0f;
    for (int i = -half; i <= half; ++i) sum += sample(i);
    for (int i = 0; i < length; ++i) {
      float& dst = horizontal ? out.at(i, line) : out.at(line, i);
      dst = (sum + edge * (sample(i - half - 1) + sample(i + half + 1))) * norm;
      // Slides the window one step: adds the pixel that enters on the right and drops the one that
      // leaves on the left.
      sum += sample(i + half + 1) - sample(i - half);
    }
  }
}

// Example: radius 4 gives box 2 and a 5-pixel box; at fineness 4 that becomes 20 pixels, an even
// box that boxPass handles with half-weight ends.
Mask blur(const Mask& mask, int radius, int fineness) {
  if (radius <= 0) return mask;
  const int box = std::max(1, radius / 2);
  Mask a = mask;
  Mask b(mask.width, mask.height);
  // The original's box is 2 * box + 1 pixels wide; finer, it keeps that
  // width in the original's pixels.
  const int width = (2 * box + 1) * fineness;
  // The passes alternate between a and b, so after the third vertical pass the result is back in
  // a.
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(a, b, width, true);
    boxPass(b, a, width, false);
  }
  return a;
}

Mask pad(const Mask& src, int border) {
  // The border stays zero because the new Mask starts zero-filled.
  Mask out(src.width + 2 * border, src.height + 2 * border);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) out.at(x + border, y + border) = src.at(x, y);
  return out;
}

// Hashes a lattice point to 0..1 from the low 24 bits. The same x, y and seed always give the same
// value, so the output is the same on every run.
static float lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

float valueNoise(float x, float y, int period, std::uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = x - fx;
  const float ty = y - fy;
  // The smoothstep weights give the curve zero slope at lattice points, which hides the grid.
  const float sx = tx * tx * (3 - 2 * tx);
  const float sy = ty * ty * (3 - 2 * ty);
  // Wrapping the lattice indices by period makes the noise tile: with period 4, index -1 becomes 3
  // and index 4 becomes 0.
  auto wrap = [period](int i) { return ((i % period) + period) % period; };
  const float a = lattice(wrap(ix), wrap(iy), seed);
  const float b = lattice(wrap(ix + 1), wrap(iy), seed);
  const float c = lattice(wrap(ix), wrap(iy + 1), seed);
  const float d = lattice(wrap(ix + 1), wrap(iy + 1), seed);
  // Interpolates along x on the top and bottom lattice rows, then between those two results along
  // y.
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Each octave doubles the coordinates and the period, so the sum still tiles at the base period,
// and halves the amplitude. Dividing by the total keeps the result in 0..1: three octaves weigh
// 0.5, 0.25 and 0.125, for a total of 0.875.
float fractalNoise(float x, float y, int period, int octaves, std::uint32_t seed) {
  float sum = 0.0f;
  float amplitude = 0.5f;
  float total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    // The seed is offset by 101 per octave, so the octaves are not scaled copies of one another.
    sum += amplitude * valueNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u);
    total += amplitude;
    x *= 2.0f;
    y *= 2.0f;
    period *= 2;
    amplitude *= 0.5f;
  }
  return sum / total;
}

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Gives 0 at or below e0, 1 at or above e1, and an S-curve between them; halfway gives 0.5.
float smoothstep(float e0, float e1, float v) {
  const float t = clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
