// The numbers by which the page's script reads the running show: webDemoValue
// (page.cpp) and webPlayerValue (page_player.cpp). The script names them in
// script/values.js; tests/values_test.mjs holds the two lists to each other,
// so each number is written here with its name.
#pragma once

enum class DemoValue : int {
  demoTime = 0,
  frameCount = 1,
  cameraX = 2,
  cameraZ = 3,
  spinX = 4,
  spinY = 5,
  spinZ = 6,
  clock = 7, // the demo clock now; demoTime is the last frame's
  displayCalls = 8, // the display callbacks the browser has run (page.h)
};

enum class PlayerValue : int {
  time = 0, // the time the viewer sees
  paused = 1, // 1 or 0
  looping = 2, // 1 or 0
  length = 3, // the show's length in seconds
  calm = 4, // the calmer picture, 1 or 0
};
