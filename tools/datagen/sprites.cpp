// The particle sprites. Clouds and fountains are added onto the screen, so
// their black is transparent and their edges must fade to black; the swarm
// keeps only texels of alpha 255, so the ball is opaque inside, clear outside.
#include <cmath>

#include "image.h"
#include "pictures.h"
#include "tga.h"

namespace {

constexpr int spriteSize = 64;

// Distance from the sprite's centre: 1 at the middle of an edge.
float radiusAt(const Image& image, int x, int y, float& dx, float& dy) {
  const float half = spriteSize * 0.5f;
  dx = (image.centre(x) - half) / half;
  dy = (image.centre(y) - half) / half;
  return std::sqrt(dx * dx + dy * dy);
}

void setPixel(Image& image, int x, int y, Colour c, float alpha) {
  float* p = image.at(x, y);
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = alpha;
}

// A soft puff with a lumpy edge; thousands of them add up to the cloud field.
Image cloud(int fineness) {
  Image image(spriteSize, spriteSize, fineness);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float dx, dy;
      const float r = radiusAt(image, x, y, dx, dy);
      const float lumps = fractalNoise((image.centre(x) - 0.5f) / 16.0f, (image.centre(y) - 0.5f) / 16.0f, 4, 4, 17u);
      const float body = std::exp(-r * r * 3.2f) * (0.45f + 0.75f * lumps);
      const float v = 0.30f * body * smoothstep(1.0f, 0.72f, r);
      setPixel(image, x, y, {0.85f * v, 0.90f * v, 1.0f * v}, clamp01(v / 0.30f));
    }
  return image;
}

// A glow: white-hot core, coloured halo and thin rays, fading to black.
Image glow(int fineness, Colour halo, int rays, float rayAngle, bool ring) {
  Image image(spriteSize, spriteSize, fineness);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float dx, dy;
      const float r = radiusAt(image, x, y, dx, dy);
      const float core = std::exp(-r * r * 60.0f);
      float light = 0.22f * std::exp(-r * r * 7.0f);
      const float angle = std::atan2(dy, dx);
      for (int k = 0; k < rays; ++k) {
        const float a = rayAngle + 3.14159265f * 2.0f * k / rays;
        // distance from the ray's line, only on its own side of the centre
        const float along = dx * std::cos(a) + dy * std::sin(a);
        const float across = -dx * std::sin(a) + dy * std::cos(a);
        if (along > 0.0f) light += 0.5f * std::exp(-across * across * 900.0f) * (1.0f - r) * (1.0f - r);
      }
      if (ring) light += 0.18f * std::exp(-(r - 0.55f) * (r - 0.55f) * 220.0f) * (0.8f + 0.2f * std::cos(angle * 6.0f));
      const float fade = smoothstep(1.0f, 0.85f, r);
      light *= fade;
      const float white = core;
      const Colour c = {clamp01(halo.r * light + white), clamp01(halo.g * light + white), clamp01(halo.b * light + white)};
      setPixel(image, x, y, c, clamp01(light + white));
    }
  return image;
}

// A lit ball: opaque inside its circle, fully clear outside. The swarm's
// alpha test needs that hard outline, so a finer ball has it too, only
// following the circle more closely.
Image ball(int fineness) {
  Image image(spriteSize, spriteSize, fineness);
  const float lx = -0.45f, ly = -0.55f, lz = 0.70f; // light from the upper left, towards the viewer
  const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float dx, dy;
      const float r = radiusAt(image, x, y, dx, dy) / 0.94f;
      if (r >= 1.0f) {
        setPixel(image, x, y, {0, 0, 0}, 0.0f);
        continue;
      }
      const float nx = dx / 0.94f, ny = dy / 0.94f, nz = std::sqrt(1.0f - r * r);
      const float diffuse = std::fmax(0.0f, (nx * lx + ny * ly + nz * lz) / ll);
      // Blinn highlight with the viewer on the z axis
      float hx = lx / ll, hy = ly / ll, hz = lz / ll + 1.0f;
      const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
      hx /= hl;
      hy /= hl;
      hz /= hl;
      const float specular = std::pow(std::fmax(0.0f, nx * hx + ny * hy + nz * hz), 40.0f);
      const float rim = smoothstep(0.82f, 1.0f, r);
      const float v = (0.18f + 0.72f * diffuse) * (1.0f - 0.6f * rim);
      setPixel(image, x, y, {clamp01(v + specular), clamp01(v + specular), clamp01(v + specular)}, 1.0f);
    }
  return image;
}

} // namespace

bool writeSprites(const std::string& folder) {
  const auto warm = [](int fineness) { return glow(fineness, {1.0f, 0.55f, 0.22f}, 4, 0.0f, false); };
  const auto cold = [](int fineness) { return glow(fineness, {0.25f, 0.70f, 1.0f}, 3, -1.5707963f, true); };
  return writePicture(folder, "cloud.tga", cloud) && writePicture(folder, "light4.tga", warm) &&
         writePicture(folder, "light3.tga", cold) && writePicture(folder, "vball.tga", ball);
}
