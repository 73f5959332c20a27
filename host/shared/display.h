// The display each host implements: a window, game mode or a page's canvas;
// the context report; the GL state the scenes start from and the projection
// that follows the display's size; putting a finished frame on it.
#pragma once

#include "host/picture/held_picture.h"

enum class DisplayKind { gameMode, window };

// Chosen by the program's entry from its build switch before initDisplay.
extern DisplayKind displayKind;

extern int windowId;       // the GLUT display initDisplay opened
extern int maxTextureSize; // GL_MAX_TEXTURE_SIZE, only reported

int initDisplay(int argc, char** argv, unsigned displayMode, int width, int height, int x, int y,
                const char* title, bool fullScreen);
// Gives the desktop its own display mode back if game mode was entered;
// does nothing otherwise, or when called again.
void leaveGameMode();
void printContextReport();
// The perspective-correction hint of the default state, where the context's
// GL has one.
void hintPerspectiveCorrection();
void initGlState();
void reshape(int width, int height);
// The GL state the scenes start from, set again for a show run again in the
// same context: initGlState, every capability and value the scenes change
// back to GL's default, and the last reshape's view and projection.
void restartGlState();
// Puts the frame the scenes drew on the display through the one present
// step (host/picture/present_step.h: its picture kept in `keep` where not
// null, presented, calmed), then swapped.
void showFinishedFrame(HeldPicture* keep);
