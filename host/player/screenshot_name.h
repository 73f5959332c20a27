// The name every host gives a screenshot (F12): the demo time it shows.
#pragma once

#include <string>

// "vorex-084.250s.png" for the frame at 84.25 s; a later screenshot of the
// same time, where the first is already there, is copy 2, 3, ...:
// "vorex-084.250s-2.png".
std::string screenshotName(double seconds, int copy = 1);
