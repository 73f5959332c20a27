// The frame cycle of the hosts that run under GLUT's main loop (the desktop
// programs, the page): the timer, the display callback and the input.
#pragma once

void timerTick(int value);
void displayFrame();
void keyPressed(unsigned char key, int x, int y);
// GLUT's special keys: the player's arrows, pages, Home, F11 and F12.
void specialKeyPressed(int key, int x, int y);
void mouseMotion(int x, int y);
// GLUT's close callback: a window closed from outside ends the show as ESC
// does.
void windowClosed();
