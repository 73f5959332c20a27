// The page on a phone, in Chromium's mobile emulation (touch, device scale
// 3): a tap starts the show, which fits the screen as it is turned, drawn at
// the phone's own pixels; a finger turns the scene as the mouse does on the
// desktop page; full screen is reached by touch. Every case runs with the
// desktop browser and the phone.
// VOREX_SHOTS, when set, is a folder that keeps the screenshots.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { clickToStart, openPage, tapToStart } from "./browser.mjs";
import { check, demo, near, noErrors, value, waitDemoTime } from "./checks.mjs";
import { readPng } from "./png.mjs";

const portrait = { width: 390, height: 844 };
const landscape = { width: 844, height: 390 };
const scale = 3;
export const phoneDevice = { viewport: portrait, isMobile: true, hasTouch: true, deviceScaleFactor: scale };

// `bar`: a drag on a black bar, in show pixels (outside the show's own).
const orientations = [
  { name: "portrait", viewport: portrait, fills: "width", bar: { from: [320, -60], to: [330, -30] } },
  { name: "landscape", viewport: landscape, fills: "height", bar: { from: [-60, 240], to: [-30, 250] } },
];
const shots = process.env.VOREX_SHOTS;

// Where the canvas is, what the viewer sees, and how wide the page's layout
// grew, in CSS pixels; the canvas's drawing buffer and the device scale.
function geometry(opened) {
  return opened.page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const rect = canvas.getBoundingClientRect();
    const view = window.visualViewport;
    const root = document.documentElement;
    return {
      buffer: { width: canvas.width, height: canvas.height, ratio: window.devicePixelRatio },
      box: { x: rect.x, y: rect.y, width: rect.width, height: rect.height },
      view: { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height, scale: view.scale },
      layout: { width: root.scrollWidth, height: root.scrollHeight },
    };
  });
}

const boxText = (box) => `(${box.x}, ${box.y}, ${box.width}, ${box.height})`;

// The largest 4:3 box inside the visible part of the page, centred, on a
// page shown at the phone's own size, with a drawing buffer of one pixel for
// each of the phone's.
function checkFits({ buffer, box, view, layout }, { name, viewport, fills }) {
  const what = `${name}: canvas ${boxText(box)} in a view of ${view.width} x ${view.height} at (${view.left}, ${view.top})`;
  check(view.width === viewport.width && view.height === viewport.height && view.scale === 1,
    `${what}, scale ${view.scale}: the page is not shown at the phone's size ${viewport.width} x ${viewport.height}`);
  check(layout.width <= viewport.width && layout.height <= viewport.height,
    `${what}: the page's layout grew to ${layout.width} x ${layout.height}`);
  check(box.x >= view.left && box.y >= view.top && box.x + box.width <= view.left + view.width &&
    box.y + box.height <= view.top + view.height, `${what}: not wholly inside the view`);
  near(box.height, (box.width * 3) / 4, 1, `${what}: height against 3/4 of the width`);
  if (fills === "width") check(box.width === view.width, `${what}: does not fill the width`);
  else check(box.height === view.height, `${what}: does not fill the height`);
  near(box.x - view.left, view.left + view.width - box.x - box.width, 1, `${what}: left bar against right bar`);
  near(box.y - view.top, view.top + view.height - box.y - box.height, 1, `${what}: upper bar against lower bar`);
  check(buffer.ratio === scale, `${what}: device scale ${buffer.ratio}`);
  check(buffer.width === Math.round(box.width * scale) && buffer.height === Math.round(box.height * scale),
    `${what}: drawing buffer ${buffer.width} x ${buffer.height}, not the canvas's size times ${scale}`);
}

async function waitFrames(opened, count) {
  await opened.page.waitForFunction((n) => window.vorexPage.demoValue("frameCount") >= n, count, { timeout: 60000 });
}

// A screenshot of the phone's screen: black everywhere outside the canvas
// box (one device pixel of edge left out), once the full-screen control a
// tap may have shown has gone again.
async function checkBlackAround(opened, box, name) {
  await opened.page.waitForFunction(() => !document.body.classList.contains("pointing"), null, { timeout: 20000 });
  const file = await opened.page.screenshot();
  if (shots) writeFileSync(join(shots, `phone-${name}.png`), file);
  const shot = readPng(file);
  const left = Math.floor(box.x * scale) - 1;
  const top = Math.floor(box.y * scale) - 1;
  const right = Math.ceil((box.x + box.width) * scale) + 1;
  const bottom = Math.ceil((box.y + box.height) * scale) + 1;
  let lit = 0;
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      if (x >= left && x < right && y >= top && y < bottom) continue;
      const at = (y * shot.width + x) * 3;
      if (shot.rgb[at] + shot.rgb[at + 1] + shot.rgb[at + 2] > 0) lit++;
    }
  }
  check(lit === 0, `${name}: ${lit} pixels outside the canvas box are not black`);
  console.log(`  ${name} screenshot ${shot.width} x ${shot.height}: canvas box (x, y, w, h) ` +
    `${boxText(box)} CSS pixels, (${box.x * scale}, ${box.y * scale}, ${box.width * scale}, ${box.height * scale}) in the shot`);
}

// Warnings that came after `since` (the GL emulation's notices of the start
// are the page's own, written before).
function noWarningsSince(opened, since, during) {
  const late = opened.warnings.slice(since);
  check(late.length === 0, `console warnings during ${during}:\n  ${late.slice(0, 8).join("\n  ")}`);
}

// Drags in show pixels, and the scene's turn (spinY, spinX) that each leaves
// in total: the first drag of a run counts from (0, 0), each later one from
// where the last one ended, as the desktop's mouse does. A second finger on
// the show turns nothing. (A finger's drags end with a drag on a black bar.)
// The tap brings up the control bar over the lower part of the show, where
// a drag is the bar's: the drags start above it.
const drags = [
  { what: "a tap", from: [100, 100], to: null, turn: [0, 0] },
  { what: "the first drag", from: [100, 100], to: [140, 80], turn: [140, 80] },
  { what: "a later drag", from: [300, 150], to: [170, 90], turn: [170, 90] },
  { what: "a drag with a second finger moving too", from: [200, 200], to: [210, 205],
    second: { from: [400, 400], to: [500, 450] }, turn: [210, 205] },
];

// Page coordinates of show pixel (x, y) in the canvas box, `into` it from
// its upper-left corner (0.5: its centre).
const pointIn = (box, [x, y], into) => ({
  x: box.x + ((x + into) * box.width) / 640,
  y: box.y + ((y + into) * box.height) / 480,
});

// Chromium gives mouse events whole page pixels, touches their fractions:
// the desktop page shows the canvas at its size, so the mouse goes to the
// pixel's corner; a finger goes to the pixel's centre.
const mouse = {
  async drag(opened, box, { from, to }) {
    const start = pointIn(box, from, 0);
    await opened.page.mouse.move(start.x, start.y);
    await opened.page.mouse.down();
    if (to) await opened.page.mouse.move(pointIn(box, to, 0).x, pointIn(box, to, 0).y);
    await opened.page.mouse.up();
  },
};

const finger = {
  // Chromium's own touch input, which the page receives as a phone's.
  async drag(opened, box, { from, to, second }) {
    const touches = await opened.page.context().newCDPSession(opened.page);
    const send = (type, points) =>
      touches.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p, id) => ({ ...p, id })) });
    const at = (point) => pointIn(box, point, 0.5);
    await send("touchStart", [at(from)]);
    if (second) await send("touchStart", [at(from), at(second.from)]);
    if (to) await send("touchMove", second ? [at(to), at(second.to)] : [at(to)]);
    await send("touchEnd", []);
    await touches.detach();
  },
};

// Runs the drags on a started page with the mouse or a finger; returns the
// turn after each, from where the run started.
async function turnsOf(opened, input, steps) {
  await waitDemoTime(opened, 0.2); // the opening scene leaves the spins alone
  const spins = () => opened.page.evaluate(() => [window.vorexPage.demoValue("spinY"), window.vorexPage.demoValue("spinX")]);
  const [y0, x0] = await spins();
  const box = (await geometry(opened)).box;
  const turns = [];
  for (const step of steps) {
    await input.drag(opened, box, step);
    // The input has been handled when the call returns; the wait only spares
    // a slow page, and a wrong turn is reported as it stands.
    await opened.page
      .waitForFunction(([y, x, ty, tx]) => Math.abs(window.vorexPage.demoValue("spinY") - y - ty) < 1e-3 &&
        Math.abs(window.vorexPage.demoValue("spinX") - x - tx) < 1e-3, [y0, x0, ...step.turn], { timeout: 10000 })
      .catch(() => {});
    const [y, x] = await spins();
    turns.push([y - y0, x - x0]);
  }
  return turns;
}

function checkTurns(turns, steps, where) {
  steps.forEach((step, i) => {
    near(turns[i][0], step.turn[0], 1e-4, `${where}, spinY after ${step.what}`);
    near(turns[i][1], step.turn[1], 1e-4, `${where}, spinX after ${step.what}`);
  });
}

// Touches the show, which brings the full-screen control for a while (or
// keeps it there), then taps the control, and waits for full screen to be
// `on`. A slow page may
// hide the control before the tap lands, which then touches the show again:
// the two taps are repeated until one lands on the control.
async function tapFullscreenControl(opened, on) {
  await opened.page.evaluate(() => {
    if (window.controlTaps === undefined) {
      document.getElementById("fullscreen").addEventListener("click", () => window.controlTaps++);
      new MutationObserver(() => {
        if (document.body.classList.contains("pointing")) window.controlShown = true;
      }).observe(document.body, { attributes: true, attributeFilter: ["class"] });
    }
    window.controlTaps = 0;
  });
  for (let attempt = 0; attempt < 10; attempt++) {
    const box = (await geometry(opened)).box;
    await opened.page.evaluate(() => (window.controlShown = false));
    await opened.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await opened.page
      .waitForFunction(() => window.controlShown || document.body.classList.contains("pointing"), null, { timeout: 10000 })
      .catch(() => check(false, "a touch on the show did not bring the full-screen control"));
    const control = await opened.page.locator("#fullscreen").boundingBox();
    await opened.page.touchscreen.tap(control.x + control.width / 2, control.y + control.height / 2);
    await opened.page.waitForFunction(() => window.controlTaps > 0 || !document.body.classList.contains("pointing"),
      null, { timeout: 20000 });
    if (await opened.page.evaluate(() => window.controlTaps > 0)) {
      await opened.page.waitForFunction((want) => (document.fullscreenElement !== null) === want, on, { timeout: 10000 });
      return;
    }
  }
  check(false, "no tap landed on the full-screen control");
}

export const phoneCases = [
  {
    name: "phone, portrait and landscape: a tap starts the show, which fits the screen with black around it",
    async run(desktop, phone) {
      for (const orientation of orientations) {
        const opened = await openPage(phone, "", orientation.viewport);
        const prompt = await opened.page.locator("#start-text").textContent();
        check(prompt === "tap to start", `${orientation.name}: the start screen says "${prompt}"`);
        const screen = await opened.page.locator("#start").boundingBox();
        check(screen.x === 0 && screen.y === 0 && screen.width === orientation.viewport.width &&
          screen.height === orientation.viewport.height, `${orientation.name}: the start screen is at ${boxText(screen)}`);
        await tapToStart(opened);
        check((await opened.page.evaluate(() => window.vorexPage.state)) === "running", "the show is not running");
        await waitFrames(opened, 10);
        check((await opened.page.evaluate(() => window.vorexPage.audio.state())) === "running",
          `${orientation.name}: the tap did not start the sound`);
        const placed = await geometry(opened);
        checkFits(placed, orientation);
        await checkBlackAround(opened, placed.box, orientation.name);
        noErrors(opened);
        await opened.page.close();
      }
    },
  },
  {
    name: "phone: a finger turns the scene as the same mouse drag does on the desktop page, in show pixels",
    async run(desktop, phone) {
      const mouseSteps = drags.filter((step) => !step.second); // a mouse has no second finger
      const onDesktop = await openPage(desktop);
      await clickToStart(onDesktop);
      const mouseTurns = await turnsOf(onDesktop, mouse, mouseSteps);
      checkTurns(mouseTurns, mouseSteps, "desktop");
      noErrors(onDesktop);
      for (const orientation of orientations) {
        const opened = await openPage(phone, "", orientation.viewport);
        await tapToStart(opened);
        await waitFrames(opened, 10); // the start-up's notices are written
        const warned = opened.warnings.length;
        const { bar } = orientation;
        const fingerSteps = [...drags, { what: "a drag on a black bar", ...bar, turn: bar.to }];
        const fingerTurns = await turnsOf(opened, finger, fingerSteps);
        mouseSteps.forEach((step, i) => {
          near(fingerTurns[i][0], mouseTurns[i][0], 1e-4, `${orientation.name}, spinY after ${step.what}, against the mouse's`);
          near(fingerTurns[i][1], mouseTurns[i][1], 1e-4, `${orientation.name}, spinX after ${step.what}, against the mouse's`);
        });
        checkTurns(fingerTurns, fingerSteps, orientation.name);
        const view = (await geometry(opened)).view;
        check(view.scale === 1 && view.left === 0 && view.top === 0, `${orientation.name}: the page zoomed or scrolled`);
        noWarningsSince(opened, warned, "touch");
        noErrors(opened);
        await opened.page.close();
      }
    },
  },
  {
    name: "phone: turned from portrait to landscape and back while the show runs, it fits again",
    async run(desktop, phone) {
      const opened = await openPage(phone, "", portrait);
      await tapToStart(opened);
      await waitFrames(opened, 10);
      checkFits(await geometry(opened), orientations[0]);
      const warned = opened.warnings.length;
      for (const orientation of [orientations[1], orientations[0]]) {
        await opened.page.setViewportSize(orientation.viewport);
        const wanted = orientation.fills === "width" ? orientation.viewport.width : orientation.viewport.height;
        await opened.page
          .waitForFunction(([side, size]) => document.getElementById("canvas").getBoundingClientRect()[side] === size,
            [orientation.fills, wanted], { timeout: 10000 })
          .catch(() => {});
        checkFits(await geometry(opened), orientation);
        const frames = await demo(opened, value.frameCount);
        await waitFrames(opened, frames + 5);
      }
      check((await opened.page.evaluate(() => window.vorexPage.state)) === "running", "the show stopped");
      noWarningsSince(opened, warned, "rotation");
      noErrors(opened);
    },
  },
  {
    name: "phone: a touch on the show brings the full-screen control, which a tap switches on, asking for landscape",
    async run(desktop, phone) {
      const opened = await openPage(phone, "", portrait);
      await tapToStart(opened);
      await waitFrames(opened, 10);
      await opened.page.waitForFunction(() => !document.body.classList.contains("pointing"), null, { timeout: 20000 });
      check(!(await opened.page.locator("#fullscreen").isVisible()), "the control shows over the show untouched");
      // Headless Chromium refuses the landscape lock, as a desktop browser
      // does: the refusal is the page's to take quietly. The lock is watched
      // to see that it was asked for.
      await opened.page.evaluate(() => {
        window.lockAsked = [];
        const lock = screen.orientation.lock.bind(screen.orientation);
        screen.orientation.lock = (orientation) => {
          window.lockAsked.push(orientation);
          return lock(orientation);
        };
      });
      const warned = opened.warnings.length;
      await tapFullscreenControl(opened, true);
      await opened.page.waitForFunction(() => window.lockAsked.length > 0, null, { timeout: 10000 });
      check((await opened.page.evaluate(() => window.lockAsked.join())) === "landscape", "landscape was not asked for");
      // Full screen changes what the viewer sees: the show fits it.
      const view = await opened.page.evaluate(() => ({ width: window.visualViewport.width, height: window.visualViewport.height }));
      const fills = view.width * 3 <= view.height * 4 ? "width" : "height";
      await opened.page
        .waitForFunction(([side, size]) => document.getElementById("canvas").getBoundingClientRect()[side] === size,
          [fills, view[fills]], { timeout: 10000 })
        .catch(() => {});
      checkFits(await geometry(opened), { name: "full screen", viewport: view, fills });
      await tapFullscreenControl(opened, false);
      check((await opened.page.evaluate(() => window.vorexPage.state)) === "running", "the show stopped");
      noWarningsSince(opened, warned, "full screen");
      noErrors(opened);
    },
  },
];
