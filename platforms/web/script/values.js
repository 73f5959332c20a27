// The numbers by which the page reads the running show: webDemoValue's and
// webPlayerValue's (platforms/web/page_values.h; tests/values_test.mjs holds
// the two lists to each other). The browser tests read them from here too.
export const demoValue = Object.freeze({
  demoTime: 0,
  frameCount: 1,
  cameraX: 2,
  cameraZ: 3,
  spinX: 4,
  spinY: 5,
  spinZ: 6,
  clock: 7, // the demo clock now; demoTime is the last frame's
  displayCalls: 8, // the display callbacks the browser has run
});

export const playerValue = Object.freeze({
  time: 0, // the time the viewer sees
  paused: 1, // 1 or 0
  looping: 2, // 1 or 0
  length: 3, // the show's length in seconds
  calm: 4, // the calmer picture, 1 or 0
});
