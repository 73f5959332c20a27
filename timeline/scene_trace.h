// What the latest frame of the timeline ran, so that tests and tools can tell
// which scene and which greeting words a given demo time selects without
// looking at the screen.
#pragma once

struct SceneTrace {
  int scene = 0;        // 1 to 15; 0 when no scene ran in the frame
  int words[2] = {};    // greeting word windows (1 to 22) run, in order
  int wordCount = 0;    // at most two windows overlap
};

// Cleared by runSceneSchedule at the start of every frame; drawGreetingWords
// clears its own part when it starts.
extern SceneTrace sceneTrace;
