#include "timeline/scene_schedule.h"

void runSceneSchedule() {}

void resetSceneSchedule() {}
