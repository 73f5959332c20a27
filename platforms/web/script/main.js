// The page around the show: loads the program and its data set, decodes the
// music while the start screen waits for a click or tap (browsers allow sound
// only after one), starts the show, tells the program what the viewer sees
// (it puts the picture there, pixel for pixel), lets a finger turn the show
// as the mouse does, gives the player's controls a bar that a tap or the
// mouse brings up, and offers the show again when it has ended. This wires
// the page's parts together; program.js lists the address's options.
import { createAudio } from "./audio.js";
import { forgetFinger, hideBarForStill, hideControls, setBarLength, showOverlay, watchControls } from "./controls.js";
import {
  downloadPicture, dropFinerPictures, placeFinerPictures, showPicture, startPicture, switchPicture, watchPictureControl,
} from "./picture.js";
import { callMainTracked, createProgram, programArguments, releaseListeners } from "./program.js";
import { place, tellDevicePixels, toggleFullscreen, watchScreen } from "./screen.js";
import { askToStart, hideScreens, onPlayAgain, showEnd, showRefused, showShow } from "./start_screen.js";
import { page, startsEnhanced } from "./state.js";
import { demoValue } from "./values.js";

const audio = (page.audio = createAudio());
page.switchPicture = () => switchPicture();
setInterval(() => {
  if (page.state === "running") audio.keepInStep(page.demoValue(demoValue.clock));
}, 1000);

// What the program calls on the page.
const programCalls = {
  onSwitchPicture: () => switchPicture(), // the key E
  onToggleFullScreen: () => toggleFullscreen(), // F11; Alt+Enter comes here from the page's keys
  onScreenshot: (at, width, height, name) => downloadPicture(page.instance.HEAPU8, at, width, height, name),
  onOverlay: (text) => showOverlay(text),
  onShowStart(from) {
    page.clickToStartMs = performance.now() - page.clickedAt;
    page.startFrom = from; // the demo time the clock was started at
    page.startDemoTime = page.demoValue(demoValue.clock);
    page.startFrames = page.demoValue(demoValue.frameCount);
  },
  onShowEnd(status) {
    page.status = status;
    page.state = "ended";
    releaseListeners();
    showOverlay(null);
    hideControls();
    showEnd();
  },
};

// The music is decoded once a page, from the first program's data set.
async function decodeMusic(instance) {
  const musicFile = instance.UTF8ToString(instance._webMusicFileName()); // the program's own
  let bytes = null;
  try {
    bytes = instance.FS.readFile("/" + musicFile);
  } catch (e) {
    console.warn(`${musicFile} is not in the data set`);
  }
  if (bytes) await audio.decode(musicFile, bytes);
}

async function load() {
  audio.start(44100);
  page.instance = await createProgram(audio, programCalls);
  place();
  tellDevicePixels(); // the stage had that size before: no new count comes
  startPicture(startsEnhanced);
  if (startsEnhanced) await placeFinerPictures(page.instance);
  if (page.runs === 0) await decodeMusic(page.instance);
}

async function run() {
  page.clickedAt = performance.now();
  forgetFinger();
  const resumed = audio.resume(); // asked for inside the click
  hideScreens();
  page.state = "starting";
  await resumed;
  page.runs += 1;
  const args = programArguments();
  const still = args[0] === "--still" || args[0] === "--bench";
  page.state = still ? "still" : "running";
  showShow();
  if (still) hideBarForStill();
  const instance = page.instance;
  const status = callMainTracked(instance, args);
  setBarLength(instance._webShowLength());
  // The program has read the finer pictures it was started with.
  if (startsEnhanced) dropFinerPictures(instance);
  showPicture(instance._webPictureEnhanced() === 1);
  if (typeof status === "number" && status !== 0) {
    page.status = status;
    page.state = "refused";
    releaseListeners();
    showRefused();
  }
}

watchScreen();
watchControls();
watchPictureControl();
onPlayAgain(async () => {
  page.state = "loading";
  audio.resume(); // inside this click too
  await load();
  await run();
});

window.addEventListener("load", async () => {
  await load();
  askToStart(run);
  page.state = "ready";
});
