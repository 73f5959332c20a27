// Helpers for the effects' GL tests: textures made in place, matrices and
// capabilities read back, and the current vertex values.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace effects_test {

using Matrix = std::array<GLfloat, 16>; // column-major, as GL keeps it

// A texture with nearest filtering; the first row of rgba is image row 0,
// the row at texture coordinate t = 0.
inline GLuint makeTexture(int width, int height, const std::vector<std::uint8_t>& rgba) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return name;
}

// Replaces the texture in a slot of a name table with a new one.
inline void putTexture(GLuint& slot, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (slot != 0) glDeleteTextures(1, &slot);
  slot = makeTexture(width, height, rgba);
}

inline Matrix readMatrix(GLenum which) {
  Matrix m{};
  glGetFloatv(which, m.data());
  return m;
}

inline Matrix identity() {
  Matrix m{};
  m[0] = m[5] = m[10] = m[15] = 1.0f;
  return m;
}

inline Matrix translation(float x, float y, float z) {
  Matrix m = identity();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

// What gluPerspective builds, worked out here in double precision.
inline Matrix perspective(double fovy, double aspect, double zNear, double zFar) {
  const double half = fovy / 2.0 * M_PI / 180.0;
  const double f = std::cos(half) / std::sin(half);
  Matrix m{};
  m[0] = static_cast<GLfloat>(f / aspect);
  m[5] = static_cast<GLfloat>(f);
  m[10] = static_cast<GLfloat>(-(zFar + zNear) / (zFar - zNear));
  m[11] = -1.0f;
  m[14] = static_cast<GLfloat>(-2.0 * zNear * zFar / (zFar - zNear));
  return m;
}

inline bool nearlyEqual(const Matrix& a, const Matrix& b, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(a[i] - b[i]) > tolerance * (1.0f + std::fabs(b[i]))) return false;
  }
  return true;
}

inline bool enabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

inline void setEnabled(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

inline std::array<GLfloat, 4> currentColour() {
  std::array<GLfloat, 4> c{};
  glGetFloatv(GL_CURRENT_COLOR, c.data());
  return c;
}

inline std::array<GLfloat, 4> currentTexCoord() {
  std::array<GLfloat, 4> t{};
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, t.data());
  return t;
}

inline GLint boundTexture() {
  GLint name = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
  return name;
}

inline GLint matrixMode() {
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  return mode;
}

// None of the client arrays may stay on for the immediate-mode drawing of
// others.
inline bool anyClientArrayEnabled() {
  return enabled(GL_VERTEX_ARRAY) || enabled(GL_TEXTURE_COORD_ARRAY) || enabled(GL_COLOR_ARRAY) ||
         enabled(GL_NORMAL_ARRAY);
}

// Pixels of an RGBA buffer read bottom-up that differ from the colour.
inline int pixelsOtherThan(const std::vector<std::uint8_t>& image, std::array<std::uint8_t, 3> colour) {
  int count = 0;
  for (size_t i = 0; i + 3 < image.size(); i += 4) {
    if (image[i] != colour[0] || image[i + 1] != colour[1] || image[i + 2] != colour[2]) ++count;
  }
  return count;
}

} // namespace effects_test
