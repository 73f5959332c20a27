// The browser's GLUT has no freeglut header: its standard API is all the
// shared sources use from it, and freeglut_std.h declares that.
#pragma once
#include <GL/glut.h>
