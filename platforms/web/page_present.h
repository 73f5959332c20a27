// The page's presenter: the 640 x 480 pixels the scenes drew into the
// buffer's corner put on the picture's area in the desktop's two steps,
// first by the nearest pixel to the largest whole multiple, then smoothly the
// rest of the way (page_screen.h says where). WebGL has no glPushAttrib: every
// piece of state the scenes keep from frame to frame is read before and set
// back after.
#pragma once

// The scenes' viewport and scissor on the show's corner, and the presenter
// ready: from then on every frame is drawn there, the unseen ones too.
void aimAtShowCorner();

// GLUT's reshape callback: whatever size GLUT gives, the scenes' projection
// is for 640 x 480, and they draw in the show's corner.
void pageReshape(int width, int height);

// The canvas changed size: the last picture is shown again at once, as the
// change cleared the buffer.
void pageScreenChanged();

// Puts the frame the scenes drew on the screen.
void presentPageFrame();

// Whether GL_TEXTURE_2D is on: the GL emulation's glIsEnabled always says no.
bool texturingOn();

// Keeps the corner's pixels before presenting, for the page's tests: 640 x
// 480 RGB, rows top-down; null before any were kept.
void keepShowPixels();
const unsigned char* keptShowPixels();
