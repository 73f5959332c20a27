// How the show ends: the 202-second end, ESC, a closed window. Each host
// (desktop, browser) has its own way out behind this one call.
#pragma once

// Ends the show with the given process status. On the desktop it does not
// return.
void endShow(int status);
