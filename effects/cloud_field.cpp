/*
 * Fills a fixed array of clouds from the shared random generator, then each frame moves the first
 * count clouds by their velocity and draws them as additive squares in front of the camera.
 * initCloudField must run before the first move. An unseen frame still sets the blend, texture and
 * matrix state but draws no squares.
 */
#include "effects/cloud_field.h"

#include <GL/gl.h>

#include <algorithm>

#include "assets/picture.h"
#include "effects/particle_quads.h"
#include "effects/random.h"
#include "core/demo_state.h"

std::array<Particle, cloudCount> cloudParticles;

namespace {

// The band the clouds drift through; a cloud leaving it re-enters on the
// opposite edge.
constexpr float bandX = 10.0f;
constexpr float bandY = 10.0f;

// A count of 5000 moves or draws 3000; a negative count moves or draws none.
int clipped(int count) { return std::clamp(count, 0, cloudCount); }

} // namespace

void initCloudField() {
  for (Particle& p : cloudParticles) {
    // The draw order y, x, size, speed is what makes every run the same.
    p.y = (randomUnit() - 0.5f) * 100.0f;
    p.x = (randomUnit() - 0.5f) * 20.0f;
    p.halfSize = randomUnit() * 0.6f;
    p.vy = randomUnit() * 0.1f;
    p.z = 0.0f;
    p.vx = 0.0f;
    p.vz = 0.0f;
    p.red = 1.0f;
    p.green = 1.0f;
    p.blue = 1.0f;
  }
}

void moveCloudField(int count) {
  const int moved = clipped(count);
  for (int i = 0; i < moved; ++i) {
    Particle& p = cloudParticles[i];
    p.x = p.x + p.vx;
    p.y = p.y + p.vy;
    p.z = p.z + p.vz;
    if (p.x < -bandX && p.vx < 0.0f) p.x = bandX;
    if (p.x > bandX && p.vx > 0.0f) p.x = -bandX;
    // Wrapping needs outward motion, so a cloud starting at y=30 with vy=0.05 reaches 30.05 and
    // jumps to -10 on its first move.
    if (p.y < -bandY && p.vy < 0.0f) p.y = bandY;
    if (p.y > bandY && p.vy > 0.0f) p.y = -bandY;
  }
}

void drawCloudField(int count) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glBindTexture(GL_TEXTURE_2D, textureNames[cloudSlot]);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(cameraX, 0.0f, cameraZ - 12.0f);

  // Returning after the state is set leaves GL as a drawn frame would for whatever follows.
  if (unseenFrame) return;
  const int drawn = clipped(count);
  beginParticleQuads();
  for (int i = 0; i < drawn; ++i) {
    const Particle& p = cloudParticles[i];
    addParticleQuad(p.x, p.y, p.z, p.halfSize, p.red, p.green, p.blue);
  }
  endParticleQuads();
}

void runCloudField(int count) {
  moveCloudField(count);
  drawCloudField(count);
}
