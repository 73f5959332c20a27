// Drawing helpers for the full-screen pictures: backgrounds, stars, shapes
// and styled text. The screen stretches a 256 x 256 picture to 4:3, so
// shapes and letters are drawn 0.75 as wide as high to look right there.
#pragma once

#include <functional>
#include <string>

#include "image.h"
#include "rng.h"

constexpr float screenAspect = 0.75f;

void fill(Image& image, Colour c);
void verticalGradient(Image& image, Colour top, Colour middle, Colour bottom);
// Adds coloured fractal noise, strongest where the noise is high.
void addNebula(Image& image, Colour colour, float strength, int period, std::uint32_t seed);
// Stars at whole pixels of the original, the brightest with a cross of light.
void addStars(Image& image, Rng& rng, int count, float brightness);
// A point of light on pixel (x, y) of the original: that pixel, or finer a
// round dot of the same area and light.
void addPointLight(Image& image, int x, int y, Colour c, float k);
// A glowing line along row `row` of the original, from column x0 up to x1:
// coreStrength on the row, haloStrength on the rows above and below, times
// along(column). Finer, the halo fades smoothly away from the line.
void addGlowLine(Image& image, int row, int x0, int x1, Colour core, float coreStrength, Colour halo,
                 float haloStrength, const std::function<float(float)>& along);
// A vignette: darkens towards the corners.
void vignette(Image& image, float strength);
void setAlpha(Image& image, float alpha);

// Positions and sizes below are in the original's pixels, whatever the fineness.

// Ellipse that looks round on the screen: radius in rows, 0.75 of it in columns.
void addGlowRing(Image& image, float cx, float cy, float radius, float width, Colour colour, float strength);
void addGlowDisc(Image& image, float cx, float cy, float radius, Colour colour, float strength);

enum class Align { left, centre, right };

struct TextLook {
  Colour fillTop{1, 1, 1};
  Colour fillBottom{1, 1, 1};
  bool chrome = false; // sky above a sharp horizon, warm ground below
  Colour outline{0, 0, 0};
  int outlineWidth = 0;
  Colour glow{0, 0, 0};
  float glowStrength = 0.0f;
  int glowRadius = 0;
  int shadowOffset = 0;
  float shadowStrength = 0.0f;
};

// Draws one line of text with its baseline at row `baseline`; x is the left
// end, centre or right end as `align` says. Returns the ink width drawn.
int drawText(Image& image, const std::string& text, float em, int x, int baseline, Align align, const TextLook& look,
             float tracking = 0.0f);
// The largest em size up to `em` at which the text is at most maxWidth wide.
float fitText(const std::string& text, float em, int maxWidth, float tracking = 0.0f);
