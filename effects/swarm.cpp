#include "effects/swarm.h"

#include <GL/gl.h>

#include <algorithm>

#include "assets/picture.h"
#include "effects/particle_quads.h"
#include "effects/random.h"
#include "effects/rotate.h"
#include "core/demo_state.h"

std::array<Particle, swarmCount> swarmParticles;

namespace {

constexpr float spriteHalfSize = 0.5f;
constexpr float cubeEdge = 15.0f;
// Halfway between the two highest 8-bit alphas, 254/255 and 1.
constexpr float opaqueAlphaAbove = 254.5f / 255.0f;

// Colours reach up to 2 so that about half of the components saturate.
float randomColour() { return static_cast<float>(random15()) / 16384.0f; }
float randomPosition() { return (static_cast<float>(random15()) / 32768.0f - 0.5f) * cubeEdge; }

} // namespace

void initSwarm() {
  for (Particle& p : swarmParticles) {
    p.blue = randomColour();
    p.green = randomColour();
    p.red = randomColour();
    p.z = randomPosition();
    p.y = randomPosition();
    p.x = randomPosition();
  }
}

void drawSwarm(int count) {
  // Sprites are cut out along their opaque texels; depth testing then lets
  // near sprites hide far ones without any sorting. Only a texel alpha of
  // 255 passes, as with GL_EQUAL 1.0; but a GL whose shaders interpolate the
  // (constant) colour alpha may bring it to just under 1, and EQUAL would
  // then punch holes into the sprites.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, opaqueAlphaAbove);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glBindTexture(GL_TEXTURE_2D, textureNames[sceneSlot]);
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(cameraX, 0.0f, cameraZ - 10.0f);
  glScalef(1.0f, -1.0f, 1.0f);

  glColor3f(1.0f, 1.0f, 1.0f);
  // Unseen, the sprites are neither turned nor drawn: their turned
  // positions are made afresh from the home positions in every drawn frame.
  const int drawn = unseenFrame ? 0 : std::clamp(count, 0, swarmCount);
  if (drawn > 0) beginParticleQuads();
  for (int i = 0; i < drawn; ++i) {
    Particle& p = swarmParticles[i];
    // Turned afresh from the home position every frame, so the turn never
    // accumulates rounding in the data.
    p.rotatedX = p.x;
    p.rotatedY = p.y;
    p.rotatedZ = p.z;
    rotatePoint(p.rotatedX, p.rotatedY, p.rotatedZ, spinX, spinY, spinZ);
    addParticleQuad(p.rotatedX, p.rotatedY, p.rotatedZ, spriteHalfSize, p.red, p.green, p.blue);
  }
  endParticleQuads();

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
}
