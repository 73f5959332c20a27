// The frame cycle: clock, timer, display callback and input.
#pragma once

double demoClock();
// The clock's formula for a given count of whole milliseconds since the
// process started: that count times the single-precision 0.001, less start,
// all in double precision.
double demoClockAt(long long elapsedMilliseconds, float start);
void timerTick(int value);
void displayFrame();
void keyPressed(unsigned char key, int x, int y);
void mouseMotion(int x, int y);
// GLUT's close callback: a window closed from outside ends the show as ESC
// does.
void windowClosed();
