#include "effects/fountains.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "assets/picture.h"
#include "effects/particle_quads.h"
#include "effects/random.h"
#include "core/demo_state.h"

std::array<Particle, fountainCount> fountainA;
std::array<Particle, fountainCount> fountainB;

namespace {

constexpr float gravity = 0.005f;
constexpr float spriteHalfSize = 0.5f;

// Closed ranges a particle may reach without bouncing.
struct Box {
  float minX, maxX, minY, maxY, minZ, maxZ;
};
constexpr Box boxA = {-5.0f, 5.0f, -5.0f, 5.0f, -15.0f, 5.0f};
constexpr Box boxB = {-4.0f, 4.0f, -4.0f, 4.0f, -4.0f, 4.0f};

using Fountain = std::array<Particle, fountainCount>;

int clipped(int count) { return std::clamp(count, 0, fountainCount); }

void initFountain(Fountain& fountain, float startX) {
  for (Particle& p : fountain) {
    // Three draws are thrown away: the clouds and the schedule rely on the
    // generator having advanced by seven values per particle.
    randomUnit();
    randomUnit();
    randomUnit();
    p.y = randomUnit() - 0.5f;
    p.x = startX;
    p.z = 0.0f;
    p.red = 1.0f;
    p.green = 1.0f;
    p.blue = 1.0f;
    p.vz = (randomUnit() - 0.5f) * 0.2f;
    p.vy = (randomUnit() - 0.5f) * 0.2f;
    p.vx = (randomUnit() - 0.5f) * 0.2f;
  }
}

// A bounce keeps the speed and never clamps the position: a particle
// outside its box turns back and returns over the next frames.
void bounce(float position, float& velocity, float low, float high) {
  if (position < low && velocity < 0.0f) velocity = -velocity;
  if (position > high && velocity > 0.0f) velocity = -velocity;
}

void moveFountain(Fountain& fountain, const Box& box, int count) {
  const int moved = clipped(count);
  for (int i = 0; i < moved; ++i) {
    Particle& p = fountain[i];
    p.x = p.x + p.vx;
    p.y = p.y + p.vy; // last frame's velocity; gravity acts after
    p.vy = p.vy - gravity;
    p.z = p.z + p.vz;
    bounce(p.x, p.vx, box.minX, box.maxX);
    bounce(p.y, p.vy, box.minY, box.maxY);
    bounce(p.z, p.vz, box.minZ, box.maxZ);
  }
}

void drawFountain(const Fountain& fountain, int count) {
  if (unseenFrame) return;
  const int drawn = clipped(count);
  beginParticleQuads();
  for (int i = 0; i < drawn; ++i) {
    const Particle& p = fountain[i];
    addParticleQuad(p.x, p.y, p.z, spriteHalfSize, p.red, p.green, p.blue);
  }
  endParticleQuads();
}

} // namespace

void initFountains() {
  initFountain(fountainA, 0.0f);
  initFountain(fountainB, -1.0f);
}

void moveFountains(bool moveA, bool moveB, int count) {
  if (moveA) moveFountain(fountainA, boxA, count);
  if (moveB) moveFountain(fountainB, boxB, count);
}

void drawFountains(bool drawA, bool drawB, int count) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(cameraX, 0.0f, cameraZ - 12.0f);

  if (drawA) {
    glBindTexture(GL_TEXTURE_2D, textureNames[fountainASlot]);
    drawFountain(fountainA, count);
  }
  if (drawB) {
    // A field of view past 180 degrees turns the picture upside down and
    // mirrors it: fountain B is seen turned by 180 degrees, from inside its
    // box, without the camera. The projection stays in force afterwards.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(245.0, 1.0, static_cast<GLdouble>(0.1f), 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, textureNames[sceneSlot]);
    drawFountain(fountainB, count);
  }
}

void runFountains(bool a, bool b, int count) {
  moveFountains(a, b, count);
  drawFountains(a, b, count);
}
