// The display: window or game mode, the context report, default GL state and
// the projection that follows the window size.
#pragma once

#include <cstdint>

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
// The key that switches between the original and the enhanced picture.
constexpr unsigned char switchPictureKey = 'e';
// The player's keys (host/player/player.h); the arrows, pages, Home, F11
// and F12 are special keys, Alt+Enter switches to full screen too.
constexpr unsigned char pauseKey = ' ';
constexpr unsigned char frameStepKey = '.';
constexpr unsigned char loopKey = 'l';
constexpr unsigned char calmKey = 'c';
// Switches between the two pictures while the show runs (the host's own:
// the desktop's presenter, the page's canvas).
void switchShowPicture();
// Puts the frame the scenes drew on the display: presented where the host
// emulates a full screen, then swapped.
void showFinishedFrame();

// What each host does its own way for the viewer's controls:
// Alt+Enter and F11: between a window and the full screen, the show going on.
void toggleFullScreen();
// F12: keeps the show's picture, rgb rows top-down, of the frame at demo
// time `seconds` (the desktop: a PNG file; the page: a download).
void saveShowScreenshot(const std::uint8_t* rgb, int width, int height, double seconds);
// The overlay after a control key: shown over the picture, never part of it.
void showPlayerOverlay(const char* text);
void hidePlayerOverlay();
// C: the calmer picture, with less flashing, on and off.
void switchCalmPicture();
