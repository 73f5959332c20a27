/*
 * Pads the demo time to seven characters with three decimals, adding the copy number only from 2
 * on.
 */
#include "host/player/screenshot_name.h"

#include <cstdio>

std::string screenshotName(double seconds, int copy) {
  char name[64];
  if (copy <= 1) std::snprintf(name, sizeof name, "vorex-%07.3fs.png", seconds);
  else std::snprintf(name, sizeof name, "vorex-%07.3fs-%d.png", seconds, copy);
  return name;
}
