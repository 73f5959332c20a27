// What the browser host shares between its entry, its frame and its end.
#pragma once

// Whether the show has ended (its end or ESC): the page then draws no more.
bool showOver();

// Reports every pending GL error on standard error (the page's console),
// naming where it was found. Returns how many there were.
int reportGlErrors(const char* where);
