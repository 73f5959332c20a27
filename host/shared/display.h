// The display: window or game mode, the context report, default GL state and
// the projection that follows the window size.
#pragma once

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
// The key that switches between the original and the enhanced picture.
constexpr unsigned char switchPictureKey = 'e';
// Switches between the two pictures while the show runs (the host's own:
// the desktop's presenter, the page's canvas).
void switchShowPicture();
// Puts the frame the scenes drew on the display: presented where the host
// emulates a full screen, then swapped.
void showFinishedFrame();
