// Float RGBA pictures and single-channel masks, with the few operations the
// procedural art needs. Row 0 is the top row (the first row of the TGA file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Colour {
  float r, g, b;
};

Colour mix(Colour a, Colour b, float t);
Colour scale(Colour c, float k);

struct Image {
  int width = 0;
  int height = 0;
  std::vector<float> rgba; // 4 floats per pixel, 0..1 when written

  Image(int w, int h);
  float* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const float* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> v;

  Mask(int w, int h);
  float& at(int x, int y) { return v[static_cast<std::size_t>(y) * width + x]; }
  float at(int x, int y) const { return v[static_cast<std::size_t>(y) * width + x]; }
  // Zero outside the mask.
  float get(int x, int y) const;
};

// Adds colour * k onto the pixel's RGB (no clamping until written).
void addColour(Image& image, int x, int y, Colour c, float k);
// Blends colour over the pixel with coverage k.
void blendColour(Image& image, int x, int y, Colour c, float k);

// Three box passes: close to a Gaussian of the given radius.
Mask blur(const Mask& mask, int radius);
// Copies src into a larger mask with the given border on every side.
Mask pad(const Mask& src, int border);

// Smooth value noise in [0, 1] on a grid of the given period (tileable) and
// a few octaves of it.
float valueNoise(float x, float y, int period, std::uint32_t seed);
float fractalNoise(float x, float y, int period, int octaves, std::uint32_t seed);

float clamp01(float v);
float smoothstep(float e0, float e1, float v);
