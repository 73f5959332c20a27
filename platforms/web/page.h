// What the browser host shares between its entry, its frame and its end.
#pragma once

// Reports every pending GL error on standard error (the page's console),
// naming where it was found. Returns how many there were.
int reportGlErrors(const char* where);
