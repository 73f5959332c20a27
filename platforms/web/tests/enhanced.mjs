// The enhanced picture (?picture=enhanced, the key E, the control beside full
// screen): the scenes draw straight into the picture's area at the screen's
// own pixels, not the show's 640 x 480 scaled up; the finer pictures come
// from x4/ beside the page, only when that picture is asked for; switching
// back gives the original picture's pixels exactly.
//
// How "drawn at the area's pixels" is told apart from "scaled": the area is
// a whole multiple of the show here (1280 x 960 is twice 640 x 480, 1920 x
// 1440 three times), where the page scales 640 x 480 by the nearest pixel
// alone, so every sharp step between neighbouring pixels lies on the border
// of two show pixels' squares. Drawn at the area's own pixels, the edges of
// the models fall anywhere: about as many sharp steps lie inside the squares
// as on each border between them. That the picture is the right one, in
// the right place, the frame reduced to 640 x 480 tells.
import { cpSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../serve.mjs";
import { clickToStart, openPage } from "./browser.mjs";
import { check, near, noErrors } from "./checks.mjs";
import { canvasBuffer } from "./picture.mjs";
import { compareRgb } from "./png.mjs";

const webBuild = process.env.VOREX_WEB_BUILD || "build-web";
const show = { width: 640, height: 480 };

// A still frame with models' sharp edges over smoothed pictures, with or
// without the finer ones: the turning models, at 1 frame per second (few
// frames before it).
const frame = 57;
const fps = 1;
const still = `?still&frame=${frame}&fps=${fps}`;

// A sharp step: a channel changing by this many levels from one pixel to the
// next.
const sharpStep = 48;
// The share of the sharp steps inside the squares: none in the original
// picture, at most (multiple - 1) / multiple when edges fall anywhere.
// Measured with the enhanced picture at this frame: 0.67 of 12400 at three
// times the show (multisampled), 0.49 of 10600 at twice (not), 0.49 of 2000
// at twice without the finer pictures (multisampled).
const insideBound = 0.25;

// The enhanced frame reduced to 640 x 480 (each square's mean) against the
// show's own pixels of the same frame, per channel in levels of 0 to 255;
// most of it is the smoothed pictures against the nearest texels. Measured:
// a mean of 2.5 at three times the show and at twice (p99 46 and 47), 2.3
// without the finer pictures. The same reduced frame one show pixel to the
// side gives 3.5, the next frame's own pixels 3.9; a missing model or
// picture far more.
const reducedBound = { mean: 3 };

// The sharp steps along the rows, and the share of them inside a show
// pixel's square rather than on the border between two.
function sharpSteps(buffer, multiple) {
  check(buffer.width === show.width * multiple && buffer.height === show.height * multiple,
    `a drawing buffer of ${buffer.width} x ${buffer.height}, not ${multiple} times the show`);
  const { rgb, width, height } = buffer;
  let sharp = 0;
  let inside = 0;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x + 1 < width; x++) {
      const at = (y * width + x) * 3;
      const step = Math.max(Math.abs(rgb[at + 3] - rgb[at]), Math.abs(rgb[at + 4] - rgb[at + 1]),
        Math.abs(rgb[at + 5] - rgb[at + 2]));
      if (step < sharpStep) continue;
      sharp++;
      if ((x + 1) % multiple !== 0) inside++;
    }
  }
  return { sharp, inside: sharp > 0 ? inside / sharp : 0 };
}

// Each show pixel's square of the buffer as its mean colour.
function reduced(buffer, multiple) {
  const out = Buffer.alloc(show.width * show.height * 3);
  for (let sy = 0; sy < show.height; sy++) {
    for (let sx = 0; sx < show.width; sx++) {
      for (let c = 0; c < 3; c++) {
        let sum = 0;
        for (let y = 0; y < multiple; y++) {
          for (let x = 0; x < multiple; x++) sum += buffer.rgb[((sy * multiple + y) * buffer.width + sx * multiple + x) * 3 + c];
        }
        out[(sy * show.width + sx) * 3 + c] = Math.round(sum / (multiple * multiple));
      }
    }
  }
  return out;
}

const showPixels = async (opened) => {
  const text = await opened.page.evaluate(() => window.vorexPage.showPixels());
  return text === null ? null : Buffer.from(text, "base64");
};

const pictureOf = (opened) => opened.page.evaluate(() => window.vorexPage.picture);

async function waitPicture(opened, picture) {
  await opened.page.waitForFunction((want) => window.vorexPage.picture === want, picture, { timeout: 60000 });
}

// The finer pictures asked of the server, by page: listening on the whole
// context catches the requests a page makes while it loads.
function watchFinerRequests(browser) {
  const requests = [];
  const listener = (request) => {
    const path = new URL(request.url()).pathname;
    if (path.startsWith("/x4/")) requests.push({ page: request.frame().page(), name: path.slice("/x4/".length) });
  };
  browser.context.on("request", listener);
  return {
    of: (opened) => requests.filter((request) => request.page === opened.page).map((request) => request.name),
    stop: () => browser.context.off("request", listener),
  };
}

// The paths under x4/ the program looks up from now on (openDataFile looks
// a file up before it opens it), as names.
async function watchFinerReads(opened) {
  await opened.page.evaluate(() => {
    const fs = window.vorexPage.instance.FS;
    const lookupPath = fs.lookupPath;
    window.finerReads = [];
    fs.lookupPath = function (path, ...rest) {
      const match = /^\/?x4\/(.+)$/.exec(String(path));
      if (match) window.finerReads.push(match[1]);
      return lookupPath.call(this, path, ...rest);
    };
  });
  return async () => [...new Set(await opened.page.evaluate(() => window.finerReads))];
}

const samplesOf = (opened) => opened.page.evaluate(() => {
  const gl = document.getElementById("canvas").getContext("webgl");
  return gl.getParameter(gl.SAMPLES);
});

const sameNames = (a, b) => a.length === b.length && [...a].sort().join() === [...b].sort().join();

// The share of the buffer's pixels that are pure black, as the bars are:
// the scenes leave none of the area so (measured at this frame: none at
// all); 640 x 480 drawn into a corner would leave three quarters or more.
function blackShare(buffer) {
  let black = 0;
  for (let at = 0; at < buffer.rgb.length; at += 3) {
    if (buffer.rgb[at] === 0 && buffer.rgb[at + 1] === 0 && buffer.rgb[at + 2] === 0) black++;
  }
  return black / (buffer.width * buffer.height);
}

// Checks an enhanced frame at `multiple` times the show, the whole buffer its
// area; against the show's own pixels of it where given. Returns the figures
// for the log.
function checkEnhancedFrame(buffer, own, multiple, what) {
  const black = blackShare(buffer);
  check(black <= 0.01, `${what}: ${(black * 100).toFixed(1)} % of the area is black`);
  const steps = sharpSteps(buffer, multiple);
  check(steps.sharp > 1000 && steps.inside >= insideBound,
    `${what}: ${(steps.inside * 100).toFixed(1)} % of ${steps.sharp} sharp steps inside the show pixels' squares, ` +
    `not ${insideBound * 100} % or more`);
  let figures = `${(steps.inside * 100).toFixed(1)} % of ${steps.sharp} sharp steps inside the squares, ` +
    `${(black * 100).toFixed(2)} % black`;
  if (own) {
    const difference = compareRgb(reduced(buffer, multiple), own);
    check(difference.mean <= reducedBound.mean,
      `${what}: reduced to 640 x 480, a mean difference of ${difference.mean.toFixed(2)} from the original frame`);
    figures += `; reduced: mean ${difference.mean.toFixed(2)}, p99 ${difference.p99}`;
  }
  return figures;
}

// The original picture at a whole multiple: the show's pixels as squares.
function checkOriginalFrame(buffer, multiple, what) {
  const steps = sharpSteps(buffer, multiple);
  check(steps.sharp > 0 && steps.inside === 0,
    `${what}: ${(steps.inside * 100).toFixed(1)} % of ${steps.sharp} sharp steps inside the show pixels' squares`);
}

export const enhancedCases = [
  {
    name: "?picture=enhanced at device scale 3: a buffer of the CSS size times 3, which the scenes draw at that " +
      "size, multisampled, with the finer pictures fetched from x4/ (none in the data package, none fetched for " +
      "the original picture); reduced to 640 x 480 it is the original frame",
    async run(desktop, phone) {
      const viewport = { width: 640, height: 480 }; // 1920 x 1440 device pixels, three times the show
      const requests = watchFinerRequests(phone);
      try {
        const original = await openPage(phone, still, viewport);
        await clickToStart(original);
        check(requests.of(original).length === 0, `the original picture fetched ${requests.of(original).join(", ")}`);
        check(!(await original.page.evaluate(() => window.vorexPage.instance.FS.analyzePath("/x4").exists)),
          "the data package carries x4/");
        check((await samplesOf(original)) === 0, "the original picture's canvas is multisampled");
        checkOriginalFrame(await canvasBuffer(original), 3, "the original picture at 1920 x 1440");
        const own = await showPixels(original);

        const enhanced = await openPage(phone, `${still}&picture=enhanced`, viewport);
        const reads = await watchFinerReads(enhanced);
        await clickToStart(enhanced);
        check((await pictureOf(enhanced)) === "enhanced", "the page does not say it draws the enhanced picture");
        const sizes = await enhanced.page.evaluate(() => {
          const canvas = document.getElementById("canvas");
          const box = canvas.getBoundingClientRect();
          return { width: canvas.width, height: canvas.height, css: [box.width, box.height], ratio: window.devicePixelRatio };
        });
        check(sizes.ratio === 3 && sizes.width === sizes.css[0] * 3 && sizes.height === sizes.css[1] * 3,
          `a drawing buffer of ${sizes.width} x ${sizes.height} for a canvas of ${sizes.css.join(" x ")} CSS pixels ` +
          `at device scale ${sizes.ratio}`);
        const samples = await samplesOf(enhanced);
        check(samples >= 2, `the enhanced picture's canvas has ${samples} samples`);
        check((await showPixels(enhanced)) === null, "the enhanced picture keeps 640 x 480 pixels of its own");

        // Fetched once each, exactly the ones the show looks for; every one
        // the server has is read, the rest are missing, which is no error.
        const fetched = requests.of(enhanced);
        const read = await reads();
        check(fetched.length > 0 && fetched.length === new Set(fetched).size, `fetched: ${fetched.join(", ")}`);
        check(sameNames(fetched, read), `fetched ${fetched.length}: ${[...fetched].sort().join(", ")};\n` +
          `  the show looked for ${read.length}: ${[...read].sort().join(", ")}`);
        let served = [];
        try {
          served = readdirSync(join(webBuild, "x4"));
        } catch {
          served = [];
        }
        for (const name of fetched) {
          const loaded = enhanced.log.some((line) => line.startsWith(`Loading TGA - x4/${name} - `) && line.endsWith("OK!"));
          check(loaded === served.includes(name), `x4/${name}: ${served.includes(name) ? "served but not read" : "read, not served"}`);
        }
        check(enhanced.missingFiner.length === fetched.filter((name) => !served.includes(name)).length,
          `${enhanced.missingFiner.length} finer pictures noted missing`);

        const figures = checkEnhancedFrame(await canvasBuffer(enhanced), own, 3, "1920 x 1440");
        console.log(`  ${fetched.length} finer pictures asked for, ${fetched.filter((name) => served.includes(name)).length} ` +
          `served; frame ${frame} at 1920 x 1440, ${samples} samples: ${figures}`);
        noErrors(original);
        noErrors(enhanced);
      } finally {
        requests.stop();
      }
    },
  },
  {
    name: "the key E switches a still run to the enhanced picture and back: the area drawn at its own pixels, " +
      "then the original frame's pixels exactly, the scenes' GL state given back; drags count in show pixels",
    async run(desktop) {
      const viewport = { width: 1280, height: 960 }; // twice the show
      const requests = watchFinerRequests(desktop);
      try {
        const reference = await openPage(desktop, still, viewport);
        await clickToStart(reference);
        const opened = await openPage(desktop, still, viewport);
        await clickToStart(opened);
        const first = await canvasBuffer(opened);
        check(first.rgb.equals((await canvasBuffer(reference)).rgb), "two pages draw the same still frame differently");
        check(requests.of(opened).length === 0, "finer pictures fetched before the enhanced picture was asked for");

        await opened.page.keyboard.press("e");
        await waitPicture(opened, "enhanced");
        check(requests.of(opened).length > 0, "no finer picture fetched for the enhanced picture");
        const switched = await canvasBuffer(opened);
        check(!switched.rgb.equals(first.rgb), "the switch left the original picture in the buffer");
        check(await opened.page.evaluate((n) => window.vorexPage.still(n), frame + 1), "the next frame was not drawn");
        await reference.page.evaluate((n) => window.vorexPage.still(n), frame + 1);
        const figures = checkEnhancedFrame(await canvasBuffer(opened), await showPixels(reference), 2, "1280 x 960 after E");
        console.log(`  frame ${frame + 1} at 1280 x 960 after E, no multisampling: ${figures}`);

        await opened.page.keyboard.press("Shift+E");
        await waitPicture(opened, "original");
        for (const n of [frame + 2, frame + 3]) {
          check(await opened.page.evaluate((k) => window.vorexPage.still(k), n), `frame ${n} was not drawn`);
          await reference.page.evaluate((k) => window.vorexPage.still(k), n);
          const difference = compareRgb((await canvasBuffer(opened)).rgb, (await canvasBuffer(reference)).rgb);
          check(difference.max === 0, `frame ${n} back in the original picture: mean ${difference.mean.toFixed(3)}, ` +
            `max ${difference.max} from the page never switched`);
          check((await showPixels(opened)).equals(await showPixels(reference)), `frame ${n}: the show's own pixels differ`);
        }
        const changed = await opened.page.evaluate(() => window.vorexPage.presenterChanges());
        check(changed === "", `presenting changed ${changed}`);

        // A drag counts in show pixels in the enhanced picture too, the
        // first from (0, 0) as the mouse's on the desktop. (A still run
        // draws no frame in between, and its scenes turn nothing.)
        await opened.page.keyboard.press("e");
        await waitPicture(opened, "enhanced");
        const spins = () => opened.page.evaluate(() => [window.vorexPage.demoValue("spinY"), window.vorexPage.demoValue("spinX")]);
        const [y0, x0] = await spins();
        await opened.page.mouse.move(200, 200);
        await opened.page.mouse.down();
        await opened.page.mouse.move(280, 160); // show pixel (140, 80) at twice the show
        await opened.page.mouse.up();
        const [y1, x1] = await spins();
        near(y1 - y0, 140, 1e-4, "spinY after a drag to show pixel (140, 80)");
        near(x1 - x0, 80, 1e-4, "spinX after a drag to show pixel (140, 80)");
        noErrors(reference);
        noErrors(opened);
      } finally {
        requests.stop();
      }
    },
  },
  {
    name: "the control beside full screen switches the running show's picture, from the keyboard (Tab, then " +
      "Enter or space) and with the mouse",
    async run(desktop) {
      const opened = await openPage(desktop, `?skip=${frame / fps}`, { width: 1280, height: 960 });
      await clickToStart(opened);
      const control = opened.page.locator("#picture");
      const pressed = () => control.getAttribute("aria-pressed");
      // A frame drawn since the switch: the buffer then holds the picture asked for.
      const nextFrame = async () => {
        const from = await opened.page.evaluate(() => window.vorexPage.demoValue("frameCount"));
        await opened.page.waitForFunction((n) => window.vorexPage.demoValue("frameCount") >= n, from + 1, { timeout: 60000 });
        return canvasBuffer(opened);
      };
      checkOriginalFrame(await nextFrame(), 2, "the running show's original picture");
      check((await control.getAttribute("aria-keyshortcuts")) === "E", "the control does not name its key");
      const controlsBefore = await opened.page.evaluate(() =>
        [...document.querySelectorAll("#controls button, #controls input")].indexOf(document.getElementById("picture")));
      const steps = [
        { how: "Tab, then Enter", keys: ["Tab", "Enter"], picture: "enhanced" },
        { how: "space", keys: [" "], picture: "original" },
        { how: "a click", keys: [], picture: "enhanced" },
      ];
      for (const step of steps) {
        // Each step from the frame's time again: a busy machine draws few
        // frames a second, and the models' scene is over in 13 s.
        await opened.page.evaluate((seconds) => window.vorexPage.instance._webSeekTo(seconds), frame / fps);
        if (step.keys.length === 0) {
          await opened.page.mouse.move(10, 10); // shows the controls
          await control.click();
        }
        for (const key of step.keys) {
          // Tab goes through the bar's controls before it.
          const focused = () => control.evaluate((element) => element === document.activeElement);
          for (let tabs = 0; tabs < (key === "Tab" ? controlsBefore + 1 : 1); tabs++) {
            await opened.page.keyboard.press(key);
            if (key === "Tab" && await focused()) break;
          }
          if (key === "Tab") check(await focused(), "Tab did not reach the control");
        }
        await waitPicture(opened, step.picture);
        check((await pressed()) === String(step.picture === "enhanced"), `after ${step.how}: aria-pressed is ${await pressed()}`);
        const buffer = await nextFrame();
        if (step.picture === "enhanced") checkEnhancedFrame(buffer, null, 2, `the running show after ${step.how}`);
        else checkOriginalFrame(buffer, 2, `the running show after ${step.how}`);
      }
      check((await opened.page.evaluate(() => window.vorexPage.state)) === "running", "the show stopped");
      noErrors(opened);
    },
  },
];

// A host without x4/: the enhanced picture starts all the same, with the
// show's own pictures smoothed. The page's files are served from a folder of
// their own, in the same browser.
export const withoutFinerCase = {
  name: "without x4/ beside the page the enhanced picture starts all the same, with no error",
  async run(desktop) {
    const folder = mkdtempSync(join(tmpdir(), "vorex-no-x4-"));
    let server = null;
    try {
      for (const name of ["vorex.html", "vorex.js", "vorex.wasm", "vorex.data", "script"]) {
        cpSync(join(webBuild, name), join(folder, name), { recursive: true });
      }
      server = await serve(folder, 0);
      const host = { context: desktop.context, base: `http://127.0.0.1:${server.address().port}/vorex.html` };
      const opened = await openPage(host, `${still}&picture=enhanced`, { width: 1280, height: 960 });
      await clickToStart(opened);
      check((await pictureOf(opened)) === "enhanced", "the enhanced picture did not start");
      check(opened.missingFiner.length > 0, "no finer picture was asked for");
      check(!opened.log.some((line) => line.startsWith("Loading TGA - x4/")), "a finer picture was read");
      const figures = checkEnhancedFrame(await canvasBuffer(opened), null, 2, "without x4/");
      console.log(`  without x4/, multisampled: ${figures}`);
      noErrors(opened);
    } finally {
      if (server) server.close();
      rmSync(folder, { recursive: true, force: true });
    }
  },
};
