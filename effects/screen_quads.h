// Screen-space quads for pictures, in normalised device coordinates.
#pragma once

constexpr int referenceWidth = 256;  // picture pixels that span the whole screen width
constexpr int referenceHeight = 256; // likewise for the height

void drawFullScreenQuad();
void drawPictureQuad(float x, float y, float width, float height);
