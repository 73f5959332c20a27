// Lit-sphere textures for the models, 128 x 128, 32 bits.
#include <cmath>
#include <utility>

#include "image.h"
#include "pictures.h"
#include "tga.h"

namespace {

// Side of every lit-sphere texture in the original's pixels; the finer copies multiply it by their
// fineness.
constexpr int matcapSize = 128;

struct Vec {
  float x, y, z;
};

// Called here only on fixed non-zero vectors (the key and fill lights and their half vector).
Vec normalise(Vec v) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / l, v.y / l, v.z / l};
}

float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// One shading recipe per texture that writeMatcaps emits.
enum class Material { chrome, gold, jade, ruby, copper, pearl, neon };

// Sky above, ground below, a bright band at the horizon: what shiny things reflect.
Colour environment(Vec r) {
  // Straight up (up = 1) gives the deep blue, the horizon (up = 0) gives near white above and warm
  // brown below, and straight down fades to near black; the two light colours meeting at up = 0
  // form the bright band.
  const float up = -r.y; // row 0 is the top
  if (up > 0.0f) return mix({0.95f, 0.97f, 1.0f}, {0.25f, 0.45f, 0.85f}, std::pow(up, 0.6f));
  return mix({0.55f, 0.42f, 0.30f}, {0.12f, 0.08f, 0.06f}, std::pow(-up, 0.5f));
}

// Shades a unit normal seen along +z. r mirrors the view direction about the normal, so the centre
// normal (0, 0, 1) reflects straight back and sees the horizon. Specular is a half-vector
// highlight with exponent 60, and rim grows towards the ball's edge, where n·view falls to 0. The
// sums may exceed 1.
Colour shade(Material m, Vec n) {
  const Vec view = {0, 0, 1};
  const Vec key = normalise({-0.5f, -0.6f, 0.65f});
  const Vec fill = normalise({0.7f, 0.3f, 0.5f});
  const float nv = dot(n, view);
  const Vec r = {2 * nv * n.x - view.x, 2 * nv * n.y - view.y, 2 * nv * n.z - view.z};
  const float diffuse = std::fmax(0.0f, dot(n, key));
  const float diffuseFill = std::fmax(0.0f, dot(n, fill));
  const Vec half = normalise({key.x + view.x, key.y + view.y, key.z + view.z});
  const float specular = std::pow(std::fmax(0.0f, dot(n, half)), 60.0f);
  const float rim = std::pow(1.0f - std::fmax(0.0f, nv), 3.0f);
  const Colour env = environment(r);
  switch (m) {
  case Material::chrome:
    return {env.r + specular, env.g + specular, env.b + specular};
  case Material::gold: {
    const Colour base = {1.0f, 0.72f, 0.28f};
    const float k = 0.25f + 0.6f * diffuse + 0.2f * diffuseFill;
    return {base.r * (k + env.r * 0.5f) + specular, base.g * (k + env.g * 0.5f) + specular * 0.9f, base.b * (k + env.b * 0.3f) + specular * 0.6f};
  }
  case Material::copper: {
    const Colour base = {0.95f, 0.45f, 0.28f};
    const float k = 0.2f + 0.7f * diffuse + 0.25f * diffuseFill;
    return {base.r * k + 0.4f * rim + specular, base.g * k + 0.2f * rim + specular * 0.8f, base.b * k + 0.15f * rim + specular * 0.7f};
  }
  case Material::jade: {
    const Colour base = {0.20f, 0.75f, 0.50f};
    // A wrapped diffuse term: light reaches past the terminator, down to where dot(n, key) is
    // -0.5, which softens the shadow.
    const float wrap = std::fmax(0.0f, (dot(n, key) + 0.5f) / 1.5f);
    return {base.r * (0.25f + 0.75f * wrap) + specular * 0.8f, base.g * (0.25f + 0.75f * wrap) + specular * 0.9f,
            base.b * (0.25f + 0.75f * wrap) + specular * 0.8f + 0.2f * rim};
  }
  case Material::ruby: {
    const Colour base = {0.95f, 0.10f, 0.22f};
    const float k = 0.15f + 0.8f * diffuse;
    return {base.r * k + 0.5f * rim + specular, base.g * k + 0.1f * rim + specular, base.b * k + 0.3f * rim + specular};
  }
  case Material::pearl: {
    // The hue turns with the normal's angle around the view axis and with nv, and three cosines
    // 2.1 radians apart tint the red, green and blue channels, giving an iridescent sheen.
    const float hue = std::atan2(n.y, n.x) + nv * 3.0f;
    const Colour sheen = {0.85f + 0.15f * std::cos(hue), 0.85f + 0.15f * std::cos(hue + 2.1f), 0.88f + 0.12f * std::cos(hue + 4.2f)};
    const float k = 0.45f + 0.45f * diffuse + 0.15f * diffuseFill;
    return {sheen.r * k + specular * 0.7f, sheen.g * k + specular * 0.7f, sheen.b * k + specular * 0.7f};
  }
  case Material::neon: {
    const Colour core = {0.05f, 0.02f, 0.12f};
    const Colour edgeA = {0.1f, 0.9f, 1.0f};
    const Colour edgeB = {1.0f, 0.2f, 0.8f};
    // n.x = -1 gives edgeA (cyan) and n.x = 1 gives edgeB (magenta), so the glow changes colour
    // across the ball.
    const Colour edge = mix(edgeA, edgeB, 0.5f + 0.5f * n.x);
    const float glow = std::pow(1.0f - std::fmax(0.0f, nv), 1.5f);
    return {core.r + edge.r * glow + specular, core.g + edge.g * glow + specular, core.b + edge.b * glow + specular};
  }
  }
  // Reached only if m holds a value outside the enumerators.
  return {1, 1, 1};
}

// Maps each pixel centre into -1..1 across the ball; at fineness 1, column 0 has centre 0.5, which
// gives -0.9921875, and column 127 gives 0.9921875. Rows run downwards, so v is positive downward,
// which matches environment() taking up as -y.
Image matcap(Material m, int fineness) {
  Image image(matcapSize, matcapSize, fineness);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float u = image.centre(x) / matcapSize * 2.0f - 1.0f;
      float v = image.centre(y) / matcapSize * 2.0f - 1.0f;
      const float d = std::sqrt(u * u + v * v);
      // Corner pixels are pulled onto radius 0.999, so they repeat the rim colour along their
      // direction instead of taking the root of a negative number.
      if (d > 0.999f) { // outside the ball: continue its rim
        u = u / d * 0.999f;
        v = v / d * 0.999f;
      }
      const Vec n = {u, v, std::sqrt(std::fmax(0.0f, 1.0f - u * u - v * v))};
      const Colour c = shade(m, n);
      float* p = image.at(x, y);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      // Alpha 1: every texel, corners included, is opaque.
      p[3] = 1.0f;
    }
  return image;
}

} // namespace

bool writeMatcaps(const std::string& folder) {
  const std::pair<const char*, Material> matcaps[] = {
      {matcapChrome, Material::chrome}, {matcapGold, Material::gold},     {matcapJade, Material::jade},
      {matcapRuby, Material::ruby},     {matcapCopper, Material::copper}, {matcapPearl, Material::pearl},
      {matcapNeon, Material::neon}};
  for (const auto& [name, material] : matcaps) {
    // Copies the binding into a plain variable, because C++17 lambdas cannot capture structured
    // bindings.
    const Material m = material;
    // writePicture is handed a function of the fineness rather than a finished picture, and the
    // loop stops at the first failure.
    if (!writePicture(folder, name, [m](int fineness) { return matcap(m, fineness); })) return false;
  }
  return true;
}
