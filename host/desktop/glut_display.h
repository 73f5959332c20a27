// The desktop's own part of its GLUT display (host/desktop/glut_display.cpp).
#pragma once

// The frame cycle's callbacks (host/glut/frame_cycle.h) and the show's
// reshape for the current window: the program's window, and the window the
// show goes on in after game mode. The timer is GLUT's own, set once.
void setWindowCallbacks();
