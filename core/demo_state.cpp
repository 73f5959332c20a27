#include "core/demo_state.h"

float demoTime = 0.0f;
double clockReading = 0.0;
float startTime = 0.0f;
int frameCount = 0;
int drawing = 0;
bool showEnded = false;
bool unseenFrame = false;

float cameraX = 0.0f;
float cameraY = 0.0f;
float cameraZ = -1.0f;
float spinX = 90.0f;
float spinY = 0.0f;
float spinZ = 0.0f;

int lastMouseX = 0;
int lastMouseY = 0;

void resetDemoState() {
  demoTime = 0.0f;
  clockReading = 0.0;
  startTime = 0.0f;
  frameCount = 0;
  drawing = 0;
  showEnded = false;
  cameraX = 0.0f;
  cameraY = 0.0f;
  cameraZ = -1.0f;
  spinX = 90.0f;
  spinY = 0.0f;
  spinZ = 0.0f;
  lastMouseX = 0;
  lastMouseY = 0;
}

void setDemoTime(double reading) {
  clockReading = reading;
  demoTime = static_cast<float>(reading);
}

double demoClockAt(long long elapsedMilliseconds, float start) {
  // Kept in double until the frame narrows it: the opening scene's end test
  // looks at the reading before it becomes a float.
  return static_cast<double>(elapsedMilliseconds) * static_cast<double>(0.001f) - static_cast<double>(start);
}
