// The browser's GLUT has no freeglut header: its standard API is all the
// shared sources use from it, and freeglut_std.h declares that.
#pragma once
#include <GL/glut.h>

// freeglut's window hint, only named by the desktop's game-mode fallback.
#ifndef GLUT_BORDERLESS
#define GLUT_BORDERLESS 0x0800
#endif
