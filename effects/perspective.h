// The show's perspective: a 45-degree view from 0.1 to 100 units deep, which
// every scene but the fountains' draws through. The host loads it for the
// display's shape; the greeting's models load it again after the fountain.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

// Loads the perspective for this width-to-height ratio and starts the
// modelview matrix again from the identity.
inline void loadShowPerspective(double aspect) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, aspect, static_cast<double>(0.1f), 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
