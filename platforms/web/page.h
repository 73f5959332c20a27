// What the browser host shares between its entry, its frame and its end.
#pragma once

// Reports every pending GL error on standard error (the page's console),
// naming where it was found. Returns how many there were.
int reportGlErrors(const char* where);

// How often the browser has called the display callback: the page's tests
// count the frames asked for while the show is paused.
extern int displayCalls;
