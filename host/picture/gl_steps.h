// GL 1.x steps the presenters share, on the fixed pipeline only, so every
// host's GL (the page's emulation too) has them. A presenter draws between
// the scenes' frames and gives back all it changes.
#pragma once

#include <GL/gl.h>

// The texture, projection and modelview matrices kept and set to the
// identity, leaving the modelview stack current; then given back in the
// reverse order, after which the caller sets its own matrix mode again.
inline void keepMatrices() {
  constexpr GLenum modes[] = {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW};
  for (GLenum mode : modes) {
    glMatrixMode(mode);
    glPushMatrix();
    glLoadIdentity();
  }
}

inline void giveMatricesBack() {
  constexpr GLenum modes[] = {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE};
  for (GLenum mode : modes) {
    glMatrixMode(mode);
    glPopMatrix();
  }
}

inline void setSwitch(GLenum which, bool on) {
  if (on) glEnable(which);
  else glDisable(which);
}
