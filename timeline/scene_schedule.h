// The content of every frame, chosen by demo time.
#pragma once

void runSceneSchedule();

// Clears every once-per-run flag of the timeline (tests and replaying hosts).
void resetSceneSchedule();
