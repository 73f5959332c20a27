// The player in the page: the keys every host has (pause, seek, scene by
// scene, frame step, loop, screenshot, full screen), the address's ?from and
// ?loop, the control bar that a tap, the mouse or Tab brings up, and the
// frames a seek shows, against the still frames of a 60 fps run.
import { clickToStart, openPage, tapToStart } from "./browser.mjs";
import { readFileSync } from "node:fs";
import { check, demo, near, noErrors, value } from "./checks.mjs";
import { compareRgb, readPng } from "./png.mjs";

const seekFps = 60; // host/player/player.h
const frame = 1 / seekFps;
// A held time is a frame's time: only the double's rounding is allowed.
const exact = 1e-6;
// Seconds the music may be off the show: the audio context's clock moves in
// blocks of 128 samples, and on between two readings.
const musicSlack = 0.1;

const player = (opened) => opened.page.evaluate(() => window.vorexPage.player());

// The canvas's pixels, RGB rows top-down: in a 640 x 480 window the drawing
// buffer is the show's own 640 x 480 (run.mjs checks that it shows them as
// they are).
async function canvasRgb(opened) {
  const url = await opened.page.evaluate(() => document.getElementById("canvas").toDataURL("image/png"));
  return readPng(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
}

// Asks the program for frames until `count` more display callbacks have run:
// what a paused show does when the browser needs it drawn again.
async function framesAsked(opened, count) {
  for (let i = 0; i < count; i++) {
    const before = await demo(opened, value.displayCalls);
    await opened.page.evaluate(() => window.vorexPage.askFrame());
    await opened.page.waitForFunction((n) => window.vorexPage.demoValue("displayCalls") > n, before, { timeout: 20000 });
  }
}

// Paused after a seek, the frame at the new time is drawn once: frameCount
// is then one past the frame's number.
async function waitSeekFrameDrawn(opened) {
  const time = (await player(opened)).time;
  const wanted = Math.round(time * seekFps) + 1;
  await opened.page.waitForFunction((n) => window.vorexPage.demoValue("frameCount") === n, wanted, { timeout: 60000 });
  return wanted - 1;
}

// The music's position and the player's time, read in one step.
function musicAndTime(opened) {
  return opened.page.evaluate(() => {
    const page = window.vorexPage;
    const handle = page.audio.find(page.instance.UTF8ToString(page.instance._webMusicFileName()));
    return { music: page.audio.musicPosition(handle), time: page.player().time, paused: page.player().paused };
  });
}

async function checkMusicInStep(opened, what) {
  const { music, time } = await musicAndTime(opened);
  near(music, time, musicSlack, `${what}: the music's position against the show's time`);
}

// The overlay's texts as they are shown, however briefly: the overlay goes
// after a while, which a busy machine may let pass before a test looks.
async function watchOverlay(opened) {
  await opened.page.evaluate(() => {
    window.overlayTexts = [];
    const overlay = document.getElementById("overlay");
    new MutationObserver(() => {
      if (!overlay.hidden) window.overlayTexts.push(overlay.textContent);
    }).observe(overlay, { attributes: true, childList: true, characterData: true, subtree: true });
  });
}

// The overlay texts shown since the last call.
const overlayTexts = (opened) => opened.page.evaluate(() => window.overlayTexts.splice(0));

async function pause(opened) {
  await opened.page.keyboard.press("Space");
  check((await player(opened)).paused, "Space did not pause the show");
}

// Seeks with the keys from a paused show, each from where the last left it:
// `by` seconds on (the first frame at or after that time), a scene's start
// (the frame just after it), or a time.
// From 42 s, in the fountain (40.9 s to 54.7 s).
const seekSteps = [
  { key: "PageDown", scene: 54.7, part: "models" },
  { key: "PageDown", scene: 68.0, part: "swarm" },
  { key: "PageDown", scene: 79.0, part: "swarm" }, // the swarm flying forward: no part of its own
  { key: "PageUp", scene: 68.0, part: "swarm" }, // under a second into a scene: the one before
  { key: "ArrowRight", by: 5 },
  { key: "PageUp", scene: 68.0, part: "swarm" }, // further in: the scene's own start
  { key: "Shift+ArrowRight", by: 30 },
  { key: "ArrowLeft", by: -5 },
  { key: "Shift+ArrowLeft", by: -30 },
  { key: "Home", at: 0, part: "opening" },
  { key: "ArrowLeft", at: 0, part: "opening" }, // before the start is the start
];

function checkSeek(step, from, to) {
  const what = `${step.key} from ${from.time.toFixed(4)} s`;
  check(to.paused, `${what}: the show is no longer paused`);
  if (step.by !== undefined) {
    const wanted = from.time + step.by;
    check(to.time >= wanted - exact && to.time <= wanted + frame + exact, `${what}: at ${to.time}, expected the first frame from ${wanted}`);
    near(to.time * seekFps, Math.round(to.time * seekFps), exact * seekFps, `${what}: not a frame's time`);
  } else if (step.scene !== undefined) {
    near(to.time, (Math.floor(step.scene * seekFps) + 1) / seekFps, exact, `${what}: the first frame after ${step.scene} s`);
  } else {
    near(to.time, step.at, exact, what);
  }
  if (step.part) check(to.part === step.part, `${what}: in the part "${to.part}", expected "${step.part}"`);
}

export const playerCases = [
  {
    name: "player: Space holds the picture while frames are asked for, and plays on; '.' steps one frame",
    async run(browser) {
      const opened = await openPage(browser);
      await clickToStart(opened);
      await opened.page.waitForFunction(() => window.vorexPage.demoValue("demoTime") >= 1, null, { timeout: 60000 });
      // Running, the picture moves on from frame to frame: the comparison
      // below can see a change.
      const runningBefore = await canvasRgb(opened);
      const frames = await demo(opened, value.frameCount);
      await opened.page.waitForFunction((n) => window.vorexPage.demoValue("frameCount") >= n + 3, frames, { timeout: 60000 });
      check(compareRgb((await canvasRgb(opened)).rgb, runningBefore.rgb).max > 0, "the running show's picture did not change");

      await watchOverlay(opened);
      await pause(opened);
      const texts = await overlayTexts(opened);
      check(texts.some((text) => /paused/.test(text)), `the overlay after Space: ${JSON.stringify(texts)}`);
      // A seek puts the held frame on the 60 fps grid; it is drawn once,
      // then held.
      await opened.page.keyboard.press("ArrowRight");
      await waitSeekFrameDrawn(opened);
      const held = await player(opened);
      const first = await canvasRgb(opened);
      const heldFrames = await demo(opened, value.frameCount);
      await framesAsked(opened, 3);
      const second = await canvasRgb(opened);
      const shown = compareRgb(second.rgb, first.rgb);
      check(shown.max === 0, `the paused picture changed while frames were asked for (mean ${shown.mean}, max ${shown.max})`);
      check((await demo(opened, value.frameCount)) === heldFrames, "paused, the show built frames");
      near((await player(opened)).time, held.time, 0, "the paused time");
      const music = await musicAndTime(opened);
      near(music.music, held.time, musicSlack, "the paused music's position against the held time");

      // A frame step goes to the next frame of a 60 fps run, and holds it.
      await opened.page.keyboard.press(".");
      const stepped = await player(opened);
      near(stepped.time, (Math.floor(held.time * seekFps + 1e-9) + 1) / seekFps, exact, "the time after '.'");
      check(stepped.paused, "'.' let the show run");

      await opened.page.keyboard.press("Space");
      check(!(await player(opened)).paused, "the second Space did not play on");
      await opened.page.waitForFunction((t) => window.vorexPage.demoValue("clock") > t + 0.5, stepped.time, { timeout: 60000 });
      await checkMusicInStep(opened, "played on");
      noErrors(opened);
    },
  },
  {
    name: "player: the arrows (with Shift 30 s), Page Up and Down, and Home seek a paused show; the music follows",
    async run(browser) {
      const opened = await openPage(browser, "?t=42");
      await clickToStart(opened);
      await pause(opened);
      let from = await player(opened);
      for (const step of seekSteps) {
        await opened.page.keyboard.press(step.key);
        const to = await player(opened);
        checkSeek(step, from, to);
        const { music } = await musicAndTime(opened);
        near(music, to.time, musicSlack, `${step.key}: the held music's position against the show's time`);
        from = to;
      }
      // Played on from the last seek, picture and music in step.
      await opened.page.keyboard.press("Space");
      await opened.page.waitForFunction(() => window.vorexPage.demoValue("clock") > 0.5, null, { timeout: 60000 });
      await checkMusicInStep(opened, "played on after the seeks");
      check((await demo(opened, value.clock)) < 30, "the show did not play on from the start");
      noErrors(opened);
    },
  },
  {
    name: "player: a running show seeks too, and plays on from there with its music",
    async run(browser) {
      const opened = await openPage(browser);
      await clickToStart(opened);
      await opened.page.waitForFunction(() => window.vorexPage.demoValue("demoTime") >= 0.5, null, { timeout: 60000 });
      // The clock with the page's own time beside it: the clock runs on
      // between the readings by no more than the time between them (and its
      // millisecond).
      const read = () => opened.page.evaluate(() => ({ clock: window.vorexPage.demoValue("clock"), now: performance.now() / 1000 }));
      const before = await read();
      await opened.page.keyboard.press("Shift+ArrowRight");
      const after = await read();
      const ran = after.now - before.now + 0.002;
      check(after.clock >= before.clock + 30 && after.clock <= before.clock + 30 + frame + ran,
        `the clock at ${after.clock} after a seek from ${before.clock}, ${ran} s later`);
      check(!(await player(opened)).paused, "a seek paused the show");
      await opened.page.waitForFunction((t) => window.vorexPage.demoValue("demoTime") > t + 0.5, after.clock, { timeout: 60000 });
      await checkMusicInStep(opened, "after a seek");
      noErrors(opened);
    },
  },
  {
    name: "player: ?from=S starts as ?t=S does, ?loop starts looping, L switches it",
    async run(browser) {
      const addresses = [
        { query: "?from=20", from: 20, frames: 1200, looping: false },
        { query: "?t=20&loop", from: 20, frames: 1200, looping: true },
        { query: "?loop", from: 0, frames: 0, looping: true },
      ];
      for (const address of addresses) {
        const opened = await openPage(browser, address.query);
        await clickToStart(opened);
        const start = await opened.page.evaluate(() => ({ from: window.vorexPage.startFrom, frames: window.vorexPage.startFrames }));
        check(start.from === address.from && start.frames === address.frames,
          `${address.query}: started at ${start.from} s after ${start.frames} frames`);
        const state = await player(opened);
        check(state.looping === address.looping, `${address.query}: looping ${state.looping}`);
        await watchOverlay(opened);
        await opened.page.keyboard.press("l");
        check((await player(opened)).looping === !address.looping, `${address.query}: L did not switch looping`);
        const texts = await overlayTexts(opened);
        check(texts.length > 0 && texts.every((text) => /loop/.test(text) !== address.looping),
          `${address.query}: the overlay after L: ${JSON.stringify(texts)}`);
        await opened.page.keyboard.press("Shift+L");
        check((await player(opened)).looping === address.looping, `${address.query}: Shift+L did not switch looping back`);
        noErrors(opened);
        await opened.page.close();
      }
    },
  },
  {
    name: "player: looping, the end runs the show again from 0 with its music, and no end screen",
    async run(browser) {
      const opened = await openPage(browser, "?skip=201&loop");
      await clickToStart(opened);
      const from = await opened.page.evaluate(() => window.vorexPage.startFrom);
      check(from === 201, `started at ${from} s`);
      // Run again: the clock reads from 0, and frames are drawn there.
      await opened.page.waitForFunction(() => window.vorexPage.demoValue("clock") < 100 && window.vorexPage.demoValue("demoTime") > 0.3 &&
        window.vorexPage.demoValue("demoTime") < 100, null, { timeout: 60000 });
      check((await opened.page.evaluate(() => window.vorexPage.state)) === "running", "the show did not run on");
      check(!(await opened.page.locator("#end").isVisible()), "the end screen shows");
      await checkMusicInStep(opened, "after the loop");
      noErrors(opened);
    },
  },
  {
    name: "player: F12 downloads the show's own picture as a PNG named by its time, paused or running",
    async run(browser) {
      const opened = await openPage(browser, "?t=60");
      await clickToStart(opened);
      await pause(opened);
      await opened.page.keyboard.press("ArrowRight");
      await waitSeekFrameDrawn(opened);
      const held = await player(opened);
      const heldPicture = (await canvasRgb(opened)).rgb;
      const shots = [];
      for (const paused of [true, false]) {
        if (!paused) await opened.page.keyboard.press("Space");
        const [download] = await Promise.all([
          opened.page.waitForEvent("download", { timeout: 60000 }),
          opened.page.keyboard.press("F12"),
        ]);
        const path = await download.path();
        check(path, `the download failed: ${await download.failure()}`);
        shots.push({ name: download.suggestedFilename(), png: readPng(readFileSync(path)) });
      }
      const [pausedShot, runningShot] = shots;
      const name = `vorex-${held.time.toFixed(3).padStart(7, "0")}s.png`;
      check(pausedShot.name === name, `the paused screenshot is named ${pausedShot.name}, expected ${name}`);
      check(/^vorex-\d{3}\.\d{3}s\.png$/.test(runningShot.name), `the running screenshot is named ${runningShot.name}`);
      for (const shot of shots) {
        check(shot.png.width === 640 && shot.png.height === 480, `${shot.name} is ${shot.png.width} x ${shot.png.height}`);
      }
      // The paused picture, pixel for pixel and the right way up (the
      // overlay over it is the page's, not the picture's).
      const shown = compareRgb(heldPicture, pausedShot.png.rgb);
      check(shown.max === 0, `the paused screenshot differs from the picture shown (mean ${shown.mean}, max ${shown.max})`);
      noErrors(opened);
    },
  },
  {
    name: "player: the page keeps the player's keys from the browser; F11 and Alt+Enter switch full screen",
    async run(browser) {
      const opened = await openPage(browser);
      await clickToStart(opened);
      // Seen after every listener of the page's and its program's.
      await opened.page.evaluate(() => {
        window.keysSeen = [];
        window.addEventListener("keydown", (event) => window.keysSeen.push({ key: event.key, taken: event.defaultPrevented }));
      });
      const keys = ["Space", "ArrowLeft", "ArrowRight", "Shift+ArrowRight", "PageUp", "PageDown", "Home", "F12", "Alt+Enter", "F11"];
      const fullscreen = () => opened.page.evaluate(() => document.fullscreenElement !== null);
      for (const key of keys) {
        const seen = await opened.page.evaluate(() => window.keysSeen.length);
        const was = await fullscreen();
        await opened.page.keyboard.press(key);
        const last = await opened.page.evaluate((n) => window.keysSeen.slice(n).filter((e) => !["Shift", "Alt"].includes(e.key)), seen);
        check(last.length === 1 && last[0].taken, `${key}: ${JSON.stringify(last)} reached the browser`);
        if (key === "Alt+Enter" || key === "F11") {
          await opened.page.waitForFunction((want) => (document.fullscreenElement !== null) === want, !was, { timeout: 20000 })
            .catch(() => {});
          check((await fullscreen()) === !was, `${key}: full screen ${was ? "not left" : "not entered"}`);
        }
      }
      check(!(await fullscreen()), "full screen after two switches");
      noErrors(opened);
    },
  },
  {
    name: "player: Tab reaches the bar's controls, each named; Enter and space use them",
    async run(browser) {
      const opened = await openPage(browser);
      await clickToStart(opened);
      const named = [];
      for (let i = 0; i < 8; i++) {
        await opened.page.keyboard.press("Tab");
        named.push(await opened.page.evaluate(() => {
          const element = document.activeElement;
          return { id: element.id, name: element.getAttribute("aria-label") || element.textContent.trim() };
        }));
      }
      const ids = named.map((control) => control.id).join();
      check(ids === "play,previous,time,next,loop,calm,picture,fullscreen", `Tab went through ${ids}`);
      check(named.every((control) => control.name), `a control without a name: ${JSON.stringify(named)}`);
      check(await opened.page.locator("#controls").isVisible(), "the bar is hidden while it has the keyboard");
      await opened.page.focus("#play");
      await opened.page.keyboard.press("Enter");
      check((await player(opened)).paused, "Enter on the play button did not pause");
      check((await opened.page.getAttribute("#play", "aria-label")) === "play", "the button does not offer to play");
      await opened.page.focus("#loop");
      await opened.page.keyboard.press(" ");
      check((await player(opened)).looping, "space on the loop button did not loop");
      check((await player(opened)).paused, "space on a button reached the show");
      check((await opened.page.getAttribute("#loop", "aria-pressed")) === "true", "the loop button is not pressed");
      noErrors(opened);
    },
  },
];

// Chromium's own touch input, in page coordinates: a finger put down at the
// first point, moved through the others, and lifted.
async function touch(opened, points) {
  const session = await opened.page.context().newCDPSession(opened.page);
  const send = (type, at) => session.send("Input.dispatchTouchEvent", { type, touchPoints: at ? [{ ...at, id: 0 }] : [] });
  await send("touchStart", points[0]);
  for (const point of points.slice(1)) await send("touchMove", point);
  await send("touchEnd", null);
  await session.detach();
}

const centreOf = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });
const barShown = (opened) => opened.page.evaluate(() => document.body.classList.contains("pointing"));

// Whether the bar came up since the last call, however briefly.
async function watchBar(opened) {
  await opened.page.evaluate(() => {
    window.barCameUp = false;
    new MutationObserver(() => {
      if (document.body.classList.contains("pointing")) window.barCameUp = true;
    }).observe(document.body, { attributes: true, attributeFilter: ["class"] });
  });
}
const barCameUp = (opened) => opened.page.evaluate(() => {
  const came = window.barCameUp || document.body.classList.contains("pointing");
  window.barCameUp = false;
  return came;
});

// Taps a control of the bar, exactly once. The bar goes when left alone,
// which a busy machine may let happen between two steps: where it has gone,
// a tap on the show brings it back first, and a tap that landed on the show
// is tried again.
async function tapControl(opened, id) {
  await opened.page.evaluate((name) => {
    window.controlTouched = false;
    window.controlClicks = 0;
    const control = document.getElementById(name);
    control.onpointerdown = () => (window.controlTouched = true);
    control.onclick = () => window.controlClicks++;
  }, id);
  const show = centreOf(await opened.page.locator("#canvas").boundingBox());
  for (let attempt = 0; attempt < 10 && !(await opened.page.evaluate(() => window.controlTouched)); attempt++) {
    if (!(await barShown(opened))) await touch(opened, [show]);
    await touch(opened, [centreOf(await opened.page.locator(`#${id}`).boundingBox())]);
  }
  check(await opened.page.evaluate(() => window.controlTouched), `no tap landed on #${id}`);
  // The click follows the finger's lift.
  await opened.page.waitForFunction(() => window.controlClicks > 0, null, { timeout: 20000 })
    .catch(() => check(false, `#${id} was touched but not clicked`));
  const clicks = await opened.page.evaluate(() => window.controlClicks);
  check(clicks === 1, `#${id} was clicked ${clicks} times`);
}

export const playerPhoneCase = {
  name: "player on a phone: a tap on the show brings the bar, a drag turns the scene without it; the bar plays, " +
    "seeks and loops, and hides when left alone",
  async run(desktop, phone) {
    const opened = await openPage(phone, "", { width: 844, height: 390 });
    await tapToStart(opened);
    await opened.page.waitForFunction(() => window.vorexPage.demoValue("demoTime") > 0.3, null, { timeout: 60000 });
    // The tap that started the show may have brought the bar (the browser
    // follows a tap with mouse events); the drag below is watched from when
    // it has gone.
    await opened.page.waitForFunction(() => !document.body.classList.contains("pointing"), null, { timeout: 20000 })
      .catch(() => check(false, "the bar stays without use after the start"));
    await watchBar(opened);
    const centre = centreOf(await opened.page.locator("#canvas").boundingBox());
    const spinY = await demo(opened, value.spinY);
    await touch(opened, [centre, { x: centre.x + 40, y: centre.y }, { x: centre.x + 80, y: centre.y + 10 }]);
    check((await demo(opened, value.spinY)) !== spinY, "the drag did not turn the scene");
    check(!(await barCameUp(opened)), "a drag brought the bar");
    await touch(opened, [centre, { x: centre.x + 2, y: centre.y + 1 }]); // a finger is never quite still
    check(await barCameUp(opened), "a tap did not bring the bar");

    await tapControl(opened, "play");
    check((await player(opened)).paused, "the play button did not pause");
    check((await opened.page.getAttribute("#play", "aria-label")) === "play", "the button does not offer to play");
    // The time bar, as a finger sets it: the seek comes with the next
    // animation frame.
    await opened.page.evaluate(() => {
      const bar = document.getElementById("time");
      bar.value = "120.3";
      bar.dispatchEvent(new Event("input", { bubbles: true }));
      bar.dispatchEvent(new Event("change", { bubbles: true }));
    });
    await opened.page.waitForFunction(() => window.vorexPage.player().time > 100, null, { timeout: 20000 })
      .catch(() => check(false, "the time bar did not seek"));
    const scrubbed = await player(opened);
    near(scrubbed.time, Math.ceil(120.3 * seekFps - 1e-9) / seekFps, exact, "the time after the time bar");
    check(scrubbed.part === "plasma" && scrubbed.paused, `the time bar's seek: ${JSON.stringify(scrubbed)}`);
    await checkMusicInStep(opened, "after the time bar");
    // The plasma's scene runs from 116 s; the next one from 126 s.
    await tapControl(opened, "next");
    const next = await player(opened);
    near(next.time, (Math.floor(126 * seekFps) + 1) / seekFps, exact, "the next scene's start");
    check(next.part === "plasma+models", `the next scene is in "${next.part}"`);
    await tapControl(opened, "previous");
    near((await player(opened)).time, (Math.floor(116 * seekFps) + 1) / seekFps, exact, "the previous scene's start");
    await tapControl(opened, "loop");
    check((await player(opened)).looping, "the loop button did not loop");
    await tapControl(opened, "play");
    check(!(await player(opened)).paused, "the play button did not play on");
    // Left alone, the bar goes.
    await opened.page.waitForFunction(() => !document.body.classList.contains("pointing"), null, { timeout: 20000 })
      .catch(() => {});
    check(!(await barShown(opened)), "the bar stays without use");
    check(!(await opened.page.locator("#play").isVisible()), "the bar's controls show without it");
    noErrors(opened);
  },
};

// The frames a seek shows, in a running page, against a still run of 60
// frames a second drawn at the same numbers: forward, back, after a frame
// step, and across the parts.
const seekFrames = [
  { to: 45.5 },
  { to: 20.25 },
  { to: 100.2, step: true },
  { to: 121 },
  { to: 160.75, step: true },
];

export const seekExactCase = {
  name: "player: a seek's frame, and the frame step after it, are the still frames of a 60 fps run at the same numbers",
  async run(browser) {
    const opened = await openPage(browser);
    await clickToStart(opened);
    await opened.page.waitForFunction(() => window.vorexPage.demoValue("demoTime") >= 1, null, { timeout: 60000 });
    await pause(opened);
    // Each frame as drawn, and as held while the browser asks for frames.
    const shown = []; // [frame, pixels, how]
    const readFrame = async () => {
      const number = await waitSeekFrameDrawn(opened);
      shown.push([number, (await canvasRgb(opened)).rgb, "drawn"]);
      await framesAsked(opened, 2);
      shown.push([number, (await canvasRgb(opened)).rgb, "held"]);
    };
    for (const { to, step } of seekFrames) {
      await opened.page.evaluate((t) => window.vorexPage.instance._webSeekTo(t), to);
      await readFrame();
      if (!step) continue;
      await opened.page.keyboard.press(".");
      await readFrame();
    }
    noErrors(opened);
    await opened.page.close();

    // The still run goes forward only.
    shown.sort((a, b) => a[0] - b[0]);
    check(shown[0][0] > 0, "no frame read");
    const still = await openPage(browser, `?still&frame=${shown[0][0]}&fps=${seekFps}`);
    await clickToStart(still);
    const failures = [];
    let drawn = -1;
    let own = null;
    for (const [number, pixels, how] of shown) {
      if (number !== drawn) {
        if (drawn >= 0) check(await still.page.evaluate((n) => window.vorexPage.still(n), number), `frame ${number} not drawn`);
        own = Buffer.from(await still.page.evaluate(() => window.vorexPage.showPixels()), "base64");
        drawn = number;
      }
      const difference = compareRgb(pixels, own);
      const figures = `frame ${number} (${(number / seekFps).toFixed(3)} s) ${how}: mean ${difference.mean.toFixed(3)}, max ${difference.max}`;
      console.log(`  ${figures}`);
      if (difference.max !== 0) failures.push(figures);
    }
    check(failures.length === 0, `a seek's frame differs from the still frame:\n  ${failures.join("\n  ")}`);
    noErrors(still);
  },
};
