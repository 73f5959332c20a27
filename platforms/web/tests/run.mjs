// The browser tests of the web page, in headless Chromium:
//   node platforms/web/tests/run.mjs
// with, in the environment, VOREX_WEB_BUILD (the page's build folder),
// VOREX_NATIVE_BUILD (the desktop build, whose vorexframes draws the frames
// the page's are compared with), VOREX_DESKTOP_LOG (the desktop program's
// start-up log) and VOREX_WORK (a scratch folder). run.sh sets them; VOREX_TESTS,
// a pattern, runs only the tests whose names it matches. Ends
// with the line "N passed, N failed".
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { clickToStart, openPage, startBrowser } from "./browser.mjs";
import { check, demo, near, noErrors, value, waitDemoTime, waitFor } from "./checks.mjs";
import { enhancedCases, withoutFinerCase } from "./enhanced.mjs";
import { musicPlayerCase } from "./music_player.mjs";
import { phoneCases, phoneDevice } from "./phone.mjs";
import { presenterCases } from "./picture.mjs";
import { playerCases, playerPhoneCase, seekExactCase } from "./player.mjs";
import { compareRgb, readPng } from "./png.mjs";

const webBuild = process.env.VOREX_WEB_BUILD || "build-web";
const desktopLog = process.env.VOREX_DESKTOP_LOG;
const nativeBuild = process.env.VOREX_NATIVE_BUILD;
const work = process.env.VOREX_WORK;


// One frame of each effect, at 2 frames per second so that the frames before
// it are few; the native frames are made for the same list.
const pictureFps = 2;
const pictureCases = [
  { effect: "cloud field", frame: 10 },
  { effect: "greeting words over the clouds", frame: 40 },
  { effect: "fountain over a picture", frame: 90 },
  { effect: "turning models over a picture", frame: 120 },
  { effect: "sprite swarm", frame: 150 },
  { effect: "upside-down fountain", frame: 180 },
  // Its untextured models leave GL_TEXTURE_2D off for the presenter.
  { effect: "models over the greetings picture", frame: 200 },
  { effect: "plasma", frame: 250 },
  { effect: "wire-frames", frame: 300 },
  { effect: "wire-frames and a shaded model", frame: 340 },
];
// Per channel, in levels of 0 to 255. The two rasterisers (SwiftShader,
// llvmpipe) may light different pixels along triangle edges and pick the
// neighbouring texel on texel borders, so single pixels differ fully; those
// stay far below 1 % of the picture. A picture moved by one pixel, a wrong
// colour or a missing sprite or model lifts the mean over 1 and the 99th
// percentile far over 16.
const pictureBound = { mean: 0.5, p99: 16 };

// Lines of the start-up log that tell of the machine, not of the show.
const machineLines = /^(Vendor|Renderer|Version|Texture|Xtensions) +- |^Device \d+: |^Game mode /;

function startLog(lines) {
  const end = lines.findIndex((line) => line.startsWith("Playing MP3"));
  return (end < 0 ? lines : lines.slice(0, end + 1)).filter((line) => !machineLines.test(line));
}

const cases = [
  {
    name: "the page loads and shows the show with no console or GL error",
    async run(browser) {
      const opened = await openPage(browser);
      check((await opened.page.locator("#start-text").textContent()) === "click to start", "no start prompt");
      await clickToStart(opened);
      await waitDemoTime(opened, 3);
      // Frames keep coming; how many a second is the benchmark's to say, not
      // a test's on a machine that may be busy.
      await opened.page.waitForFunction((n) => window.vorexPage.demoValue(n) > 10, value.frameCount, { timeout: 120000 });
      noErrors(opened);
    },
  },
  {
    name: "the start-up log is the desktop's, line for line",
    async run(browser) {
      check(desktopLog, "VOREX_DESKTOP_LOG is not set");
      const desktop = startLog(readFileSync(desktopLog, "utf8").split("\n"));
      const opened = await openPage(browser);
      await clickToStart(opened);
      await waitFor(() => opened.log.some((line) => line.startsWith("Playing MP3")), "the page's start-up log");
      const page = startLog(opened.log);
      check(desktop.length > 40 && desktop.at(-1).startsWith("Playing MP3"), "the desktop log is incomplete");
      for (let i = 0; i < Math.max(desktop.length, page.length); i++) {
        check(page[i] === desktop[i], `line ${i + 1} differs:\n  page:    ${page[i]}\n  desktop: ${desktop[i]}`);
      }
      noErrors(opened);
    },
  },
  {
    name: "the music plays in step with demo time, and is set back in step when it falls behind",
    async run(browser) {
      const opened = await openPage(browser);
      await clickToStart(opened);
      const sample = () =>
        opened.page.evaluate(() => ({
          state: window.vorexPage.audio.state(),
          position: window.vorexPage.audio.position(),
          demo: window.vorexPage.demoValue("clock"),
        }));
      await waitDemoTime(opened, 0.5);
      const first = await sample();
      await opened.page.waitForTimeout(2000);
      const second = await sample();
      check(first.state === "running", `the audio context is ${first.state}`);
      near(first.position, first.demo, 0.1, "music position against demo time");
      near(second.position, second.demo, 0.1, "music position against demo time, 2 s on");
      near(second.position - first.position, second.demo - first.demo, 0.1, "music advance against demo advance");
      check(second.demo - first.demo > 1.5, "demo time did not advance");
      // An output that fell behind is set back in step. It is set behind and
      // looked at in one step: the page's once-a-second check could
      // otherwise set it back in between.
      const behind = await opened.page.evaluate(() => {
        const audio = window.vorexPage.audio;
        audio.stop();
        audio.play(audio.find("vorexwav.mp3"), true, window.vorexPage.demoValue("clock") - 0.5);
        return { position: audio.position(), demo: window.vorexPage.demoValue("clock") };
      });
      near(behind.position, behind.demo - 0.5, 0.1, "music set 0.5 s behind");
      // However late a busy machine runs that check, the music is back in
      // step once it has run.
      const inStep = await opened.page
        .waitForFunction(() => {
          const position = window.vorexPage.audio.position();
          return position !== null && Math.abs(position - window.vorexPage.demoValue("clock")) <= 0.1;
        }, null, { timeout: 60000 })
        .then(() => true, () => false);
      const caught = await sample();
      check(inStep, `the music set 0.5 s behind was not set back in step: ${caught.position} against demo time ${caught.demo}`);
      noErrors(opened);
    },
  },
  {
    name: "the keys move the camera; capitals do nothing",
    async run(browser) {
      const opened = await openPage(browser);
      await clickToStart(opened);
      await waitDemoTime(opened, 0.2); // the opening scene leaves the camera alone
      const keys = [
        { key: "w", which: value.cameraZ, change: 0.9 },
        { key: "s", which: value.cameraZ, change: -0.9 },
        { key: "a", which: value.cameraX, change: 0.9 },
        { key: "d", which: value.cameraX, change: -0.9 },
        { key: "Shift+W", which: value.cameraZ, change: 0 },
        { key: "Shift+A", which: value.cameraX, change: 0 },
      ];
      for (const { key, which, change } of keys) {
        const before = await demo(opened, which);
        await opened.page.keyboard.press(key);
        near(await demo(opened, which), before + change, 1e-5, `after ${key}`);
      }
      noErrors(opened);
    },
  },
  {
    name: "the canvas fills the largest 4:3 area and drags turn the scene in show pixels",
    async run(browser) {
      const opened = await openPage(browser);
      await opened.page.setViewportSize({ width: 1280, height: 720 });
      await clickToStart(opened);
      await waitDemoTime(opened, 0.2);
      const box = await opened.page.locator("#canvas").boundingBox();
      check(box.x === 160 && box.y === 0 && box.width === 960 && box.height === 720,
        `canvas at ${JSON.stringify(box)}, expected 960 x 720 at (160, 0)`);
      // 960 / 640 = 1.5 window pixels to a show pixel.
      const at = (x, y) => [160 + x * 1.5, y * 1.5];
      const spins = async () => [await demo(opened, value.spinX), await demo(opened, value.spinY)];
      const [x0, y0] = await spins();
      await opened.page.mouse.move(...at(100, 100)); // no button: no turn
      near((await spins())[1], y0, 1e-5, "spinY after a move without a button");
      await opened.page.mouse.down();
      await opened.page.mouse.move(...at(140, 80)); // the first drag counts from (0, 0)
      await opened.page.mouse.up();
      const [x1, y1] = await spins();
      near(y1 - y0, 140, 1e-4, "spinY after the first drag");
      near(x1 - x0, 80, 1e-4, "spinX after the first drag");
      await opened.page.mouse.move(...at(300, 300));
      await opened.page.mouse.down();
      await opened.page.mouse.move(...at(170, 90)); // from where the last drag ended
      await opened.page.mouse.up();
      const [x2, y2] = await spins();
      near(y2 - y1, 30, 1e-4, "spinY after the second drag");
      near(x2 - x1, 10, 1e-4, "spinX after the second drag");
      noErrors(opened);
    },
  },
  {
    name: "ESC ends the show: end screen, music stopped, no more frames; play again starts afresh",
    async run(browser) {
      const opened = await openPage(browser);
      await clickToStart(opened);
      await waitDemoTime(opened, 1);
      await opened.page.keyboard.press("Escape");
      await opened.page.waitForFunction(() => window.vorexPage.state === "ended", null, { timeout: 60000 });
      check(await opened.page.locator("#end").isVisible(), "no end screen");
      check((await opened.page.evaluate(() => window.vorexPage.audio.position())) === null, "the music still plays");
      check((await opened.page.evaluate(() => window.vorexPage.status)) === 0, "status not 0");
      // Had the frame cycle gone on, its timer (due within a few
      // milliseconds) would fire before a later, longer one, and the frame it
      // asks for would come in an animation frame before the one asked for
      // after it: a frame would be counted by the end of this step however
      // slow the machine.
      const frames = await opened.page.evaluate(async () => {
        const before = window.vorexPage.demoValue("frameCount");
        await new Promise((done) => setTimeout(done, 100));
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        return { before, after: window.vorexPage.demoValue("frameCount") };
      });
      check(frames.after === frames.before, `frames went on after ESC: ${frames.before}, then ${frames.after}`);

      await opened.page.click("#again");
      await opened.page.waitForFunction(() => window.vorexPage.state === "running", null, { timeout: 60000 });
      await waitDemoTime(opened, 0.5);
      check(opened.log.filter((line) => line.startsWith("Playing MP3")).length === 2, "the second run did not start its music");
      const cameraX = await demo(opened, value.cameraX);
      check(cameraX === 0, `the second run starts with cameraX ${cameraX}`);
      await opened.page.keyboard.press("a"); // reaches the new program once
      near(await demo(opened, value.cameraX), 0.9, 1e-5, "cameraX after 'a' in the second run");
      // Both read in one step: a round trip between them is time the music
      // plays on.
      const second = await opened.page.evaluate((clock) => ({
        position: window.vorexPage.audio.position(),
        clock: window.vorexPage.demoValue(clock),
      }), value.clock);
      near(second.position, second.clock, 0.1, "the second run's music against its demo time");
      noErrors(opened);
    },
  },
  {
    name: "?t=20 runs the frames before it and starts the clock and the music at 20 s",
    async run(browser) {
      const opened = await openPage(browser, "?t=20");
      await clickToStart(opened);
      const state = await opened.page.evaluate(() => ({
        from: window.vorexPage.startFrom,
        start: window.vorexPage.startDemoTime,
        frames: window.vorexPage.startFrames,
        demo: window.vorexPage.demoValue("clock"),
        position: window.vorexPage.audio.position(),
      }));
      // The clock read just after it started has run on by however long
      // that took, so it is held only to what cannot vary: not before 20 s,
      // and not past a later reading.
      check(state.from === 20, `the clock was started at ${state.from} s`);
      check(state.start >= 20 - 1e-4 && state.start <= state.demo,
        `demo time at the start ${state.start}, later ${state.demo}`);
      check(state.frames === 1200, `${state.frames} frames counted at the start; the 1200 before 20 s at 60 fps were not run`);
      near(state.position, state.demo, 0.1, "music position");
      noErrors(opened);
    },
  },
  {
    name: "the show ends by itself at 202 s with its end screen (started at 201 s)",
    async run(browser) {
      const opened = await openPage(browser, "?skip=201");
      await clickToStart(opened);
      await opened.page.waitForFunction(() => window.vorexPage.state === "ended", null, { timeout: 60000 });
      const clock = await demo(opened, value.clock);
      check(clock >= 202, `ended at demo time ${clock}`);
      check(await opened.page.locator("#end").isVisible(), "no end screen");
      check((await opened.page.evaluate(() => window.vorexPage.audio.position())) === null, "the music still plays");
      noErrors(opened);
    },
  },
];

// The show's own pixels, read before the page presents them, against the
// offscreen host's. They are the same whatever size the canvas has; the
// canvas of a 640 x 480 window shows them unchanged; and presenting leaves
// the scenes' GL state as each effect left it.
const stillSizes = [
  { width: 640, height: 480 },
  { width: 1920, height: 1080 }, // both presenting steps
];

const showPixels = async (opened) =>
  Buffer.from(await opened.page.evaluate(() => window.vorexPage.showPixels()), "base64");

const pictureCase = {
  name: "the still frames are the offscreen host's pixels at every canvas size, one frame of each effect; " +
    "the canvas shows them as they are, and presenting gives the scenes' GL state back",
  async run(browser) {
    check(nativeBuild && work, "VOREX_NATIVE_BUILD and VOREX_WORK are not set");
    const nativeFrames = `${work}/frame`;
    execFileSync(`${nativeBuild}/tools/frames/vorexframes`,
      ["--host", "offscreen", "--fps", String(pictureFps), "--frames", pictureCases.map((c) => c.frame).join(","),
        "--out", nativeFrames],
      { cwd: `${nativeBuild}/data`, stdio: "ignore" });
    const first = pictureCases[0].frame;
    const pages = [];
    for (const size of stillSizes) {
      const opened = await openPage(browser, `?still&frame=${first}&fps=${pictureFps}`, size);
      await clickToStart(opened);
      pages.push(opened);
    }
    const [small, large] = pages;
    const failures = [];
    for (const { effect, frame } of pictureCases) {
      for (const [i, opened] of pages.entries()) {
        if (frame !== first) check(await opened.page.evaluate((n) => window.vorexPage.still(n), frame), `frame ${frame} not drawn`);
        // Watched from the first frame on, before which the state is the
        // scenes' own.
        const changed = await opened.page.evaluate(() => window.vorexPage.presenterChanges());
        check(changed === "", `frame ${frame} at ${stillSizes[i].width} x ${stillSizes[i].height}: presenting changed ${changed}`);
      }
      const own = await showPixels(small);
      check(own.length === 640 * 480 * 3, `frame ${frame}: ${own.length} bytes of the show's own pixels`);
      check((await showPixels(large)).equals(own), `frame ${frame}: the show's pixels differ on a 1920 x 1080 canvas`);
      await small.page.bringToFront(); // a tab behind another draws no frames to take
      const shot = readPng(await small.page.locator("#canvas").screenshot());
      check(shot.width === 640 && shot.height === 480, `canvas shot ${shot.width} x ${shot.height}`);
      const shown = compareRgb(shot.rgb, own);
      check(shown.max === 0, `frame ${frame}: the canvas differs from the show's own pixels (mean ${shown.mean}, max ${shown.max})`);
      const difference = compareRgb(own, readFileSync(`${nativeFrames}${frame}.rgb`));
      const figures = `mean ${difference.mean.toFixed(3)}, p99 ${difference.p99}, max ${difference.max}`;
      console.log(`  ${effect} (frame ${frame}): ${figures}`);
      if (difference.mean > pictureBound.mean || difference.p99 > pictureBound.p99) failures.push(`${effect}: ${figures}`);
    }
    check(failures.length === 0, `beyond the bound (mean ${pictureBound.mean}, p99 ${pictureBound.p99}):\n  ${failures.join("\n  ")}`);
    pages.forEach(noErrors);
  },
};

const browser = await startBrowser(webBuild);
const phone = await startBrowser(webBuild, phoneDevice);
let passed = 0;
let failed = 0;
try {
  const all = [...cases, musicPlayerCase, pictureCase, ...presenterCases, ...phoneCases, ...enhancedCases, withoutFinerCase, ...playerCases,
    playerPhoneCase, seekExactCase];
  // VOREX_TESTS, when set, runs only the tests whose names it matches.
  const only = process.env.VOREX_TESTS ? new RegExp(process.env.VOREX_TESTS) : null;
  for (const test of all.filter((test) => !only || only.test(test.name))) {
    const started = Date.now();
    try {
      await test.run(browser, phone);
      passed++;
      console.log(`ok - ${test.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed++;
      console.log(`FAIL - ${test.name}: ${error.message}`);
    }
    for (const page of [...browser.context.pages(), ...phone.context.pages()]) await page.close();
  }
} finally {
  await browser.close();
  await phone.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
