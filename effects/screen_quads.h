// Screen-space quads for pictures, in normalised device coordinates.
#pragma once

extern int referenceWidth;  // picture pixels that span the whole screen width
extern int referenceHeight; // likewise for the height

void drawFullScreenQuad();
void drawPictureQuad(float x, float y, float width, float height);
