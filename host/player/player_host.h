// What each host does its own way for the player's controls, implemented
// by host/desktop (freeglut) and platforms/web (the page).
#pragma once

#include <cstdint>

// E: between the original and the enhanced picture while the show runs (the
// desktop's presenter, the page's canvas).
void switchShowPicture();
// Alt+Enter and F11: between a window and the full screen, the show going on.
void toggleFullScreen();
// F12: keeps the show's picture, rgb rows top-down, of the frame at demo
// time `seconds` (the desktop: a PNG file; the page: a download).
void saveShowScreenshot(const std::uint8_t* rgb, int width, int height, double seconds);
// The overlay after a control key: shown over the picture, never part of it.
void showPlayerOverlay(const char* text);
void hidePlayerOverlay();
