#include "effects/particle_quads.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>

#include "effects/cloud_field.h"

namespace {

// The largest effect is the cloud field; a longer batch is drawn in parts.
constexpr int quadCapacity = cloudCount;
constexpr int vertexCapacity = quadCapacity * 4;

std::array<GLfloat, vertexCapacity * 3> positions;
std::array<GLfloat, vertexCapacity * 2> texCoords;
std::array<GLfloat, vertexCapacity * 3> colours;
int quadCount = 0;
bool anyQuad = false;
GLfloat lastColour[3] = {1.0f, 1.0f, 1.0f};

void flush() {
  if (quadCount == 0) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, positions.data());
  glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
  glColorPointer(3, GL_FLOAT, 0, colours.data());
  glDrawArrays(GL_QUADS, 0, quadCount * 4);
  // Others draw in immediate mode: enabled arrays would feed their calls.
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  quadCount = 0;
}

} // namespace

void beginParticleQuads() {
  quadCount = 0;
  anyQuad = false;
}

void addParticleQuad(float x, float y, float z, float s, float red, float green, float blue) {
  if (quadCount == quadCapacity) flush();
  const int v = quadCount * 4;
  GLfloat* p = positions.data() + v * 3;
  const float left = x - s, right = x + s, bottom = y - s, top = y + s;
  p[0] = left;   p[1] = bottom;  p[2] = z;
  p[3] = right;  p[4] = bottom;  p[5] = z;
  p[6] = right;  p[7] = top;     p[8] = z;
  p[9] = left;   p[10] = top;    p[11] = z;
  GLfloat* t = texCoords.data() + v * 2;
  t[0] = 0.0f; t[1] = 1.0f;
  t[2] = 1.0f; t[3] = 1.0f;
  t[4] = 1.0f; t[5] = 0.0f;
  t[6] = 0.0f; t[7] = 0.0f;
  // Fixed-function GL clamps vertex colours to 0..1 before it draws with
  // them; shader-based GL (WebGL) would not, and colours reach up to 2. The
  // current colour left behind keeps the value given, as GL keeps it.
  GLfloat* c = colours.data() + v * 3;
  for (int k = 0; k < 4; ++k) {
    c[k * 3 + 0] = std::clamp(red, 0.0f, 1.0f);
    c[k * 3 + 1] = std::clamp(green, 0.0f, 1.0f);
    c[k * 3 + 2] = std::clamp(blue, 0.0f, 1.0f);
  }
  lastColour[0] = red;
  lastColour[1] = green;
  lastColour[2] = blue;
  anyQuad = true;
  ++quadCount;
}

void endParticleQuads() {
  flush();
  if (anyQuad) {
    // The arrays leave the current values undefined; immediate mode would
    // have left the last square's colour and its last texture coordinate.
    glColor3f(lastColour[0], lastColour[1], lastColour[2]);
    glTexCoord2f(0.0f, 0.0f);
  }
  anyQuad = false;
}
