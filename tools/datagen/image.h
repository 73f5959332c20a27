// Float RGBA pictures and single-channel masks, with the few operations the
// procedural art needs. Row 0 is the top row (the first row of the TGA file).
//
// A picture can be drawn finer than the show's own: `fineness` pixels across
// each original pixel. The drawing code speaks the original's pixel units
// throughout and asks centre() where a fine pixel lies in them, so the same
// code draws both and the finer picture is the same picture.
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
  int width = 0;  // in pixels of this picture: the original's width times fineness
  int height = 0;
  int fineness = 1;
  std::vector<float> rgba; // 4 floats per pixel, 0..1 when written

  // w x h in the original's pixels.
  Image(int w, int h, int fineness = 1);
  int originalWidth() const { return width / fineness; }
  int originalHeight() const { return height / fineness; }
  // The centre of pixel i (a column or a row) in the original's pixel units:
  // i + 0.5 exactly at fineness 1. Where the drawing sampled at a pixel's
  // index instead of its centre, centre(i) - 0.5 is that index, again exact.
  float centre(int i) const { return (i + 0.5f) / fineness; }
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

// Three box passes: close to a Gaussian of the given radius. A mask drawn
// `fineness` times finer gets boxes that many times wider, so that the blur
// spreads as far in the original's pixels.
Mask blur(const Mask& mask, int radius, int fineness = 1);
// Copies src into a larger mask with the given border on every side.
Mask pad(const Mask& src, int border);

// Smooth value noise in [0, 1] on a grid of the given period (tileable) and
// a few octaves of it.
float valueNoise(float x, float y, int period, std::uint32_t seed);
float fractalNoise(float x, float y, int period, int octaves, std::uint32_t seed);

float clamp01(float v);
float smoothstep(float e0, float e1, float v);
