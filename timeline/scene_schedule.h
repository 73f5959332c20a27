// The content of every frame, chosen by demo time.
#pragma once

void runSceneSchedule();

// Clears every once-per-run flag of the timeline, and forgets the pictures
// it read on its way (tests, which change the data between runs).
void resetSceneSchedule();

// Clears the once-per-run flags for a show run again in the same process (a
// loop, a seek back): the pictures read on the way are kept, not read and
// logged again.
void restartSceneSchedule();
