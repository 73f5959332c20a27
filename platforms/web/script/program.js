// The program: a fresh one for every run, its arguments from the page's
// address, and the listeners it adds, which a finished run lets go.
//
// Address options: ?t=S (or ?from=S) starts S seconds into the show, after
// running the frames before S unseen; ?skip=S starts there at once, without
// them; ?loop runs the show again from its beginning at its end;
// ?picture=original (the default) or ?picture=whole, how the show's 640 x 480
// pixels fill the screen, or ?picture=enhanced, the scenes drawn at the
// screen's own pixels. For tests and figures: ?still&frame=N&fps=F draws
// frame N of a fixed-rate run and stops; ?bench=N times N frames in every
// part of the timeline.
import { glutTouchEvents } from "./controls.js";
import { stage } from "./screen.js";
import { page, params, startsEnhanced } from "./state.js";

// The address's options as the program's (platforms/web/page_run.h), which
// refuses what it cannot read.
export function programArguments() {
  const picture = params.has("picture") ? ["--picture", params.get("picture")] : [];
  return [...runArguments(), ...picture];
}

function runArguments() {
  if (params.has("still")) {
    return ["--still", params.get("frame") || "0", "--fps", params.get("fps") || "10"];
  }
  if (params.has("bench")) return ["--bench", params.get("bench") || "50"];
  return [...startArguments(), ...(params.has("loop") ? ["--loop"] : [])];
}

function startArguments() {
  const showLength = page.instance._webShowLength(); // the program's own, in seconds
  for (const [name, option] of [["t", "--from"], ["from", "--from"], ["skip", "--skip"]]) {
    if (!params.has(name)) continue;
    const from = Number(params.get(name));
    if (Number.isFinite(from) && from >= 0 && from < showLength) return [option, String(from)];
    console.warn(`${name}=${params.get(name)} is not a time in the show: starting from its beginning`);
  }
  return [];
}

// What the browser's GL emulation says of itself on every start: notices,
// not faults. (Flat shading is drawn with one colour per triangle, so the
// emulation's ignoring glShadeModel changes no pixel.)
function knownNotice(line) {
  return /^WARNING: using emscripten GL (emulation|immediate mode emulation)\b/.test(line) ||
    line === "TODO: glShadeModel";
}

// Every run gets a fresh canvas: the show's state is its program's, from the
// start. Desktop GL keeps both buffers from frame to frame, and some scenes
// clear only the colour, drawing against the depth of the frames before.
// WebGL clears them after every shown frame unless asked not to; the
// program's GLUT then takes this context as it is. Multisampling is the
// context's for its life, and would smooth the show's own pixels too: only a
// page that starts in the enhanced picture asks for it.
function freshCanvas() {
  let canvas = document.getElementById("canvas");
  if (page.runs > 0) {
    const fresh = canvas.cloneNode(false);
    canvas.replaceWith(fresh);
    canvas = fresh;
  }
  canvas.getContext("webgl", {
    alpha: false, depth: true, stencil: false, antialias: startsEnhanced, preserveDrawingBuffer: true,
  });
  return canvas;
}

// A fresh program on a fresh canvas, playing through `audio`; `calls` are
// the Module's on... functions the program calls (onShowStart, onShowEnd,
// onSwitchPicture, ...).
export function createProgram(audio, calls) {
  return window.createVorex({
    canvas: freshCanvas(),
    stage,
    noInitialRun: true,
    vorexAudio: audio,
    print: (line) => console.log(line),
    printErr: (line) => (knownNotice(line) ? console.warn(line) : console.error(line)),
    ...calls,
  });
}

// The program's GLUT listens on the window; a finished run lets go, so a new
// run's keys reach only the new program. GLUT's own touch listeners are left
// out: on the window they are passive, so the browser refuses their
// preventDefault with a console error, and they follow every finger at once.
// The page's (controls.js) stand in for them.
let added = [];
export function releaseListeners() {
  added.forEach(([type, listener, options]) => window.removeEventListener(type, listener, options));
  added = [];
}

// Returns the program's exit status: a number when it refused its
// arguments, nothing when it runs on.
export function callMainTracked(instance, args) {
  const listening = [];
  const add = window.addEventListener;
  window.addEventListener = function (type, listener, options) {
    if (glutTouchEvents.includes(type)) return undefined;
    listening.push([type, listener, options]);
    return add.call(this, type, listener, options);
  };
  let status;
  try {
    status = instance.callMain(args);
  } finally {
    window.addEventListener = add;
  }
  added = listening;
  return status;
}
