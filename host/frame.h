// The frame cycle: clock, timer, display callback and input.
#pragma once

double demoClock();
void timerTick(int value);
void displayFrame();
void keyPressed(unsigned char key, int x, int y);
void mouseMotion(int x, int y);
