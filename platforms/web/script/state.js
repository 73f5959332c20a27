// What the page's tests and figures read (window.vorexPage), and the
// address's choices every part of the page goes by.
import { demoValue as demoValueNumber, playerValue } from "./values.js";

export const params = new URLSearchParams(location.search);

// The enhanced picture from the start: its finer pictures are fetched
// before the start screen asks for the click, and the canvas is multisampled.
export const startsEnhanced = params.get("picture") === "enhanced";

// A demo value by its name in values.js or by its number; a name it does
// not know is a mistake of the caller's, not a value of 0.
function demoNumber(which) {
  if (typeof which !== "string") return which;
  if (!Object.hasOwn(demoValueNumber, which)) throw new Error(`no demo value is named ${which}`);
  return demoValueNumber[which];
}

export const page = (window.vorexPage = {
  state: "loading", // loading, ready, starting, running, still, ended, refused
  instance: null,
  clickToStartMs: null,
  runs: 0,
  status: null,
  audio: null, // the page's Web Audio (audio.js)
  picture: startsEnhanced ? "enhanced" : "original", // as the running program draws it
  // Switches between the original and the enhanced picture, as the key E
  // and the control do; resolves once the program draws the one asked for
  // (picture.js gives it).
  switchPicture: null,
  still: (frame) => page.instance._webStill(frame) === 1,
  demoValue: (which) => page.instance._webDemoValue(demoNumber(which)),
  // The last still frame's own 640 x 480 pixels, RGB rows top-down, in
  // base 64; null before one.
  showPixels() {
    const at = page.instance._webShowPixels();
    if (at === 0) return null;
    const bytes = page.instance.HEAPU8.subarray(at, at + 640 * 480 * 3);
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  },
  drawStripes: () => page.instance._webDrawStripes(),
  askFrame: () => page.instance._webAskFrame(),
  // The GL state that presenting a still frame did not give back to the
  // scenes ("" for none).
  presenterChanges: () => page.instance.UTF8ToString(page.instance._webPresenterChanges()),
  // The player as the bar shows it.
  player() {
    const instance = page.instance;
    const value = (which) => instance._webPlayerValue(which);
    return {
      time: value(playerValue.time),
      paused: value(playerValue.paused) === 1,
      looping: value(playerValue.looping) === 1,
      length: value(playerValue.length),
      calm: value(playerValue.calm) === 1,
      part: instance.UTF8ToString(instance._webPlayerPart()),
    };
  },
});
