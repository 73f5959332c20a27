// The page's presenter: the 640 x 480 pixels the scenes drew into the
// buffer's corner put on the picture's area in the desktop's two steps,
// first by the nearest pixel to the largest whole multiple, then smoothly the
// rest of the way (page_screen.h says where). WebGL has no glPushAttrib: every
// piece of state the scenes keep from frame to frame is read before and set
// back after. In the enhanced picture the scenes draw straight into the area
// at its own size, and presenting only keeps the bars around it black.
#pragma once

#include "assets/picture.h"
#include "host/picture/screen_fit.h"

// Where the scenes draw, in GL's counting from the buffer's lower left: the
// show's corner, or the picture's area in the enhanced picture.
ScreenArea sceneArea();

// The scenes' viewport and scissor on sceneArea(), and the presenter ready:
// from then on every frame is drawn there, the unseen ones too.
void aimScenes();

// Sets the scenes' viewport on sceneArea() again where it is not there: a
// show run again (host/player/player.h) reshapes at the buffer's lower-left
// corner, which the enhanced picture's area need not start at.
void keepScenesAimed();

// GLUT's reshape callback: whatever size GLUT gives, the scenes' projection
// is for sceneArea() (640 x 480, or the area's 4:3), and they draw there.
void pageReshape(int width, int height);

// The canvas changed size: the last picture is shown again at once, as the
// change cleared the buffer (the enhanced picture, which has no copy, is
// aimed at the new area and drawn there from the next frame on).
void pageScreenChanged();

// Puts the frame the scenes drew on the screen.
void presentPageFrame();
// Gives the keeper of GL state (host/picture/gl_keeper.h) the page's own
// readers of what the emulation keeps to itself (page_display.cpp).
void usePageGlReaders();

// How pictures and wire-frames are drawn in the picture chosen: the show's
// own look, or smooth at the area's scale. WebGL has no GL_GENERATE_MIPMAP
// (the GL emulation passes it on, and WebGL refuses it), so no mipmaps.
PictureLook pagePictureLook();

// Switches between the original and the enhanced picture while the show
// runs: the finer pictures read the first time (script/picture.js has put
// them in the file system), the look, the scenes aimed anew, the whole
// buffer black.
void choosePagePicture(bool enhanced);

// Whether GL_TEXTURE_2D is on: the GL emulation's glIsEnabled always says no.
bool texturingOn();

// Keeps the corner's pixels before presenting, for the page's tests: 640 x
// 480 RGB, rows top-down; null before any were kept, and in the enhanced
// picture, which has no 640 x 480 pixels of its own.
void keepShowPixels();
const unsigned char* keptShowPixels();
