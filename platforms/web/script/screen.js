// The screen: where the program puts the picture (what the viewer sees, in
// device pixels as the browser counts them) and full screen.
import { page } from "./state.js";

export const stage = document.getElementById("stage");

// What the viewer sees: on a phone the visual viewport, which a pinch or the
// on-screen keyboard may make smaller than the page's layout. The box is cut
// to whole pixels inside it; the program fits the picture to it in device
// pixels.
export function place() {
  if (!page.instance) return;
  const ratio = window.devicePixelRatio || 1;
  const view = window.visualViewport;
  if (!view) {
    page.instance._webPlaceCanvas(0, 0, window.innerWidth, window.innerHeight, ratio);
    return;
  }
  const slack = 1e-3; // 389.9999 is 390
  const left = Math.ceil(view.offsetLeft - slack);
  const top = Math.ceil(view.offsetTop - slack);
  const right = Math.floor(view.offsetLeft + view.width + slack);
  const bottom = Math.floor(view.offsetTop + view.height + slack);
  page.instance._webPlaceCanvas(left, top, right - left, bottom - top, ratio);
}

// The browser's own count of the stage's device pixels: at a pixel ratio
// such as 2.625 a box of whole CSS pixels does not cover whole device
// pixels, and only the browser knows where it rounds them. The program takes
// it for the box it was counted for.
let stageDevicePixels = null; // CSS width and height, then device pixels
export function tellDevicePixels() {
  if (page.instance && stageDevicePixels) page.instance._webDisplaySize(...stageDevicePixels);
}

function countDevicePixels() {
  if (!window.ResizeObserver) return;
  const observer = new ResizeObserver((entries) => {
    const device = entries[0].devicePixelContentBoxSize && entries[0].devicePixelContentBoxSize[0];
    const css = entries[0].contentBoxSize && entries[0].contentBoxSize[0];
    if (!device || !css) return;
    stageDevicePixels = [css.inlineSize, css.blockSize, device.inlineSize, device.blockSize];
    tellDevicePixels();
  });
  try {
    observer.observe(stage, { box: "device-pixel-content-box" });
  } catch (e) {
    // A browser that does not count them: the page's own count stands.
  }
}

// A window taken to a screen of another pixel density changes the device
// pixels under the page without a resize.
function followPixelRatio() {
  const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  query.addEventListener("change", () => {
    place();
    followPixelRatio();
  }, { once: true });
}

// Full screen, where the browser has it. A phone shows a 4:3 show twice as
// large on its side, so full screen then asks for landscape; a browser that
// refuses either leaves the show fitted to the screen as it is.
const root = document.documentElement;
const enterFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
const exitFullscreen = document.exitFullscreen || document.webkitExitFullscreen;
const inFullscreen = () => Boolean(document.fullscreenElement || document.webkitFullscreenElement);
function preferLandscape() {
  if (!screen.orientation || !screen.orientation.lock) return undefined;
  return screen.orientation.lock("landscape");
}

// The page's root, not the stage alone: the bar and the overlay stay over
// the show, and the page fits the stage to the screen as to any view.
export function toggleFullscreen() {
  if (!enterFullscreen) return;
  const change = inFullscreen()
    ? Promise.resolve(exitFullscreen.call(document))
    : Promise.resolve(enterFullscreen.call(root)).then(preferLandscape);
  change.catch(() => {}); // refused: nothing to tell, the show fits as it is
}

// Follows every change of what the viewer sees, and gives the full-screen
// control its work (or hides it where the browser has none).
export function watchScreen() {
  countDevicePixels();
  window.addEventListener("resize", place);
  document.addEventListener("fullscreenchange", place);
  document.addEventListener("webkitfullscreenchange", place);
  followPixelRatio();
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", place);
    window.visualViewport.addEventListener("scroll", place);
  }
  const fullscreenButton = document.getElementById("fullscreen");
  if (!enterFullscreen) fullscreenButton.hidden = true;
  fullscreenButton.addEventListener("click", (event) => {
    event.stopPropagation();
    toggleFullscreen();
  });
}
