// The viewer's controls: the keys the page takes before the program, the
// control bar (the player's buttons and time bar, brought up by a tap, the
// mouse or Tab), the player's overlay, and a finger turning the show.
import { toggleFullscreen, stage } from "./screen.js";
import { page } from "./state.js";

const controls = document.getElementById("controls");
const overlay = document.getElementById("overlay");
const playButton = document.getElementById("play");
const loopButton = document.getElementById("loop");
const calmButton = document.getElementById("calm");
const timeBar = document.getElementById("time");
const clock = document.getElementById("clock");
const minutes = (seconds) => `${Math.floor(seconds / 60)}:${String(Math.floor(seconds % 60)).padStart(2, "0")}`;

// The bar is not the show: GLUT's mouse (which would turn the scene while
// the time bar is dragged) and the taps on the show stay out of it.
const onBar = (event) => event.target instanceof Element && controls.contains(event.target);

// The control bar: shown for a while after each use, kept while a finger or
// a button holds it, and brought up to date while shown.
const controlsLast = 3000; // ms after the last use
let pointerTimer = 0;
let barTimer = 0;
let barHeld = false;
let scrubbing = false; // the time bar is being dragged

export function showControls() {
  if (page.state === "still") return; // nothing over the pictures the tests compare
  document.body.classList.add("pointing");
  clearTimeout(pointerTimer);
  pointerTimer = setTimeout(() => {
    if (barHeld) showControls();
    else hideControls();
  }, controlsLast);
  if (page.state === "running") {
    showPlayerState();
    if (!barTimer) barTimer = setInterval(showPlayerState, 250);
  }
}

export function hideControls() {
  clearTimeout(pointerTimer);
  clearInterval(barTimer);
  barTimer = 0;
  document.body.classList.remove("pointing");
}

// Nothing over the pictures that tests compare.
export function hideBarForStill() {
  controls.hidden = true;
}

export function setBarLength(seconds) {
  timeBar.max = String(seconds);
}

function showPlayerState() {
  if (page.state !== "running") return;
  const player = page.player();
  playButton.textContent = player.paused ? "play" : "pause";
  playButton.setAttribute("aria-label", playButton.textContent);
  loopButton.setAttribute("aria-pressed", String(player.looping));
  calmButton.setAttribute("aria-pressed", String(player.calm));
  if (!scrubbing) timeBar.value = String(player.time);
  timeBar.setAttribute("aria-valuetext", `${minutes(player.time)} of ${minutes(player.length)}, ${player.part}`);
  clock.textContent = `${minutes(player.time)} / ${minutes(player.length)}  ${player.part}`;
}

export function showOverlay(text) {
  if (text === null || page.state === "still") {
    overlay.hidden = true;
    return;
  }
  overlay.textContent = text;
  overlay.hidden = false;
}

// The program's GLUT takes every key on the window, Tab, Enter and space
// too, and keeps the browser from acting on them: these reach the page's
// controls first. Tab shows the controls while the show runs, so they can be
// reached from the keyboard. (The page's listener comes before GLUT's, which
// the program adds when it starts.)
// The browser's GLUT passes on no key held with Alt, and takes the browser's
// own action from none of them: Alt+Enter, full screen, is the page's.
function watchKeys() {
  window.addEventListener("keydown", (event) => {
    const onControl = event.target instanceof Element && event.target.closest("button") !== null;
    if (event.key === "Tab") showControls();
    if (event.key === "Tab" || (onControl && (event.key === "Enter" || event.key === " "))) {
      event.stopImmediatePropagation();
    }
    if (event.key === "Enter" && event.altKey && page.state === "running") {
      event.preventDefault();
      toggleFullscreen();
    }
  }, true);
}

// Each control calls the program, which asks for the frame that shows it.
function watchPlayerButtons() {
  const playerButtons = [
    [playButton, (instance) => instance._webTogglePause()],
    [document.getElementById("previous"), (instance) => instance._webSeekScene(-1)],
    [document.getElementById("next"), (instance) => instance._webSeekScene(1)],
    [loopButton, (instance) => instance._webToggleLoop()],
    [calmButton, (instance) => instance._webToggleCalm()],
  ];
  for (const [button, act] of playerButtons) {
    button.addEventListener("click", (event) => {
      event.stopPropagation();
      if (page.state !== "running") return;
      act(page.instance);
      showControls();
    });
  }
}

// The time bar seeks as it is dragged, once an animation frame to the last
// place asked for: each seek runs the show again up to its frame.
let scrubTo = null; // seconds, until the next animation frame seeks there
function seekSoon(seconds) {
  const asked = scrubTo !== null;
  scrubTo = seconds;
  if (asked) return;
  requestAnimationFrame(() => {
    if (page.state === "running") page.instance._webSeekTo(scrubTo);
    scrubTo = null;
    showPlayerState();
  });
}

function watchTimeBar() {
  timeBar.addEventListener("input", () => {
    scrubbing = true;
    seekSoon(Number(timeBar.value));
    showControls();
  });
  timeBar.addEventListener("change", () => {
    scrubbing = false;
    showControls();
  });
}

function watchBarHeld() {
  window.addEventListener("mousedown", (event) => {
    if (onBar(event)) event.stopImmediatePropagation();
  }, true);
  controls.addEventListener("pointerdown", () => {
    barHeld = true;
    showControls();
  });
  window.addEventListener("pointerup", () => (barHeld = false));
  window.addEventListener("pointercancel", () => (barHeld = false));
}

// A tap on the running show (down and up in one place) brings the bar up; a
// drag turns the scene and brings nothing.
function watchTaps() {
  const tapSlack = 8; // CSS pixels a tap may move
  let tap = null;
  window.addEventListener("pointerdown", (event) => {
    tap = event.isPrimary && page.state === "running" && !onBar(event)
      ? { id: event.pointerId, x: event.clientX, y: event.clientY } : null;
  });
  window.addEventListener("pointermove", (event) => {
    if (tap && event.pointerId === tap.id && Math.hypot(event.clientX - tap.x, event.clientY - tap.y) > tapSlack) {
      tap = null;
    }
  });
  window.addEventListener("pointerup", (event) => {
    if (tap && event.pointerId === tap.id && page.state === "running") showControls();
    tap = null;
  });
}

// One finger on the running show turns it as a mouse drag does, anywhere on
// the page but the controls (the mouse's drags count over the black bars
// too): its moves reach the program's motion callback at the show pixel
// under the finger. The page counts them itself, as mouse events carry only
// whole page pixels, and a phone's page pixel spans more than one show
// pixel; the program finds the show pixel from the finger's place on the
// picture. Other fingers are ignored. The listeners are not passive, so the
// browser neither scrolls nor zooms under the finger nor makes mouse events
// of its own. GLUT's own listeners for these are left out (program.js).
export const glutTouchEvents = ["touchstart", "touchmove", "touchend"];
let finger = null; // the identifier of the finger that turns the show
function fingerOnShow(event) {
  if (page.state !== "running" || onBar(event)) return;
  if (event.cancelable) event.preventDefault();
  const box = stage.getBoundingClientRect(); // the picture
  for (const touch of event.changedTouches) {
    if (event.type === "touchstart" && finger === null) finger = touch.identifier;
    if (touch.identifier !== finger) continue;
    if (event.type === "touchmove") page.instance._webDragTo(touch.clientX - box.left, touch.clientY - box.top);
    if (event.type === "touchend" || event.type === "touchcancel") finger = null;
  }
}

// A new run starts with no finger on the show.
export function forgetFinger() {
  finger = null;
}

export function watchControls() {
  watchKeys();
  window.addEventListener("mousemove", showControls);
  watchPlayerButtons();
  watchTimeBar();
  watchBarHeld();
  watchTaps();
  for (const type of [...glutTouchEvents, "touchcancel"]) {
    document.addEventListener(type, fingerOnShow, { passive: false });
  }
}
