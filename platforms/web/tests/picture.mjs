// How the page puts the show's 640 x 480 pixels on the screen. A still run
// draws, instead of a show frame, stripes one show pixel wide (red in odd
// columns, green in odd rows, blue everywhere: webDrawStripes in
// platforms/web/page.cpp); a screenshot of the whole page then shows, on each
// side apart, how many device pixels each show pixel covers and which are
// blended. Also here: addresses the show cannot read, bad ?picture= values
// among them, are refused. (phone.mjs checks the drawing buffer at device
// scale 3 with every fit.)
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { clickToStart, openPage } from "./browser.mjs";
import { check, noErrors, waitFor } from "./checks.mjs";
import { readPng } from "./png.mjs";

const shots = process.env.VOREX_SHOTS;
const show = { width: 640, height: 480 };

// Where the picture must be, in device pixels of the screenshot, and the
// whole multiple of its first, nearest-pixel step. Figures worked out by
// hand: 1920 x 1080 holds 1440 x 1080 at 4:3, twice 640 x 480 and then
// 1.125 times that smoothly; whole multiples only, 1280 x 960 centred. A
// phone of 844 x 390 CSS pixels at device scale 3 is 2532 x 1170 device
// pixels: 1560 x 1170, twice the show and 1.22 times that. Upright, the
// canvas is 390 x 292 CSS pixels from row 276, 1170 x 876 device pixels,
// which hold 1168 x 876 at 4:3, once the show and 1.83 times that. A 400 x
// 400 window holds 400 x 300, smaller than the show, which is shrunk (no
// whole multiple fits).
const stripeCases = [
  { name: "1920 x 1080, original picture", on: "desktop", viewport: { width: 1920, height: 1080 }, picture: "original",
    area: { x: 240, y: 0, width: 1440, height: 1080 }, multiple: 2 },
  { name: "1920 x 1080, whole multiples", on: "desktop", viewport: { width: 1920, height: 1080 }, picture: "whole",
    area: { x: 320, y: 60, width: 1280, height: 960 }, multiple: 2 },
  // The stripes are drawn at 640 x 480; the resize must show them again at
  // the new size without a new frame.
  { name: "640 x 480 resized to 1920 x 1080, whole multiples", on: "desktop", viewport: { width: 640, height: 480 },
    resizeTo: { width: 1920, height: 1080 }, picture: "whole",
    area: { x: 320, y: 60, width: 1280, height: 960 }, multiple: 2 },
  { name: "phone on its side at device scale 3, original picture", on: "phone", viewport: { width: 844, height: 390 },
    picture: "original", area: { x: 486, y: 0, width: 1560, height: 1170 }, multiple: 2 },
  { name: "upright phone at device scale 3, original picture", on: "phone", viewport: { width: 390, height: 844 },
    picture: "original", area: { x: 1, y: 828, width: 1168, height: 876 }, multiple: 1 },
  { name: "400 x 400, smaller than the show", on: "desktop", viewport: { width: 400, height: 400 }, picture: "whole",
    area: { x: 0, y: 50, width: 400, height: 300 }, multiple: 1 },
];

const channel = { red: 0, green: 1, blue: 2 };
const at = (shot, x, y, c) => shot.rgb[(y * shot.width + x) * 3 + c];

// Black outside the area, blue full inside: the picture is where it should
// be, with nothing of it on the bars.
function checkPlace(shot, area, what) {
  let misplaced = 0;
  let first = null;
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      const inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
      const good = inside
        ? at(shot, x, y, channel.blue) === 255
        : at(shot, x, y, channel.red) + at(shot, x, y, channel.green) + at(shot, x, y, channel.blue) === 0;
      if (!good) {
        misplaced++;
        first = first || `(${x}, ${y})`;
      }
    }
  }
  check(misplaced === 0, `${what}: ${misplaced} pixels are not black outside or full blue inside the area ` +
    `${JSON.stringify(area)}, the first at ${first}`);
}

const unblended = (value) => value === 0 || value === 255;

// Two blends of the same pixels: the two triangles of a quad may round a
// blend to the next level, but never blend what the other does not.
const alike = (a, b) => unblended(a) === unblended(b) && Math.abs(a - b) <= (unblended(a) ? 0 : 1);

// One side's stripes across the area: red along the rows, green down the
// columns. Every row must give the same red and every column the same green,
// or the sides are not scaled apart.
function profile(shot, area, across) {
  const c = across ? channel.red : channel.green;
  const length = across ? area.width : area.height;
  const other = across ? area.height : area.width;
  const pixel = (i, j) => (across ? at(shot, area.x + i, area.y + j, c) : at(shot, area.x + j, area.y + i, c));
  const values = Array.from({ length }, (_, i) => pixel(i, 0));
  for (let j = 1; j < other; j++) {
    for (let i = 0; i < length; i++) {
      if (!alike(pixel(i, j), values[i])) {
        return { values, unlike: `${across ? `row ${j}, column ${i}` : `column ${j}, row ${i}`}: ${pixel(i, j)}, not ${values[i]}` };
      }
    }
  }
  return { values, unlike: null };
}

// The profile as runs of unblended pixels (0 or 255), each with the blended
// pixels just before it.
function runsOf(values) {
  const runs = [];
  let blended = 0;
  values.forEach((value, i) => {
    if (!unblended(value)) {
      blended++;
      return;
    }
    const last = runs.at(-1);
    if (last && last.value === value && blended === 0) last.length++;
    else runs.push({ value, start: i, length: 1, blendedBefore: blended });
    blended = 0;
  });
  return { runs, blendedAfter: blended };
}

const within = (n, low, high) => n >= low && n <= high;

// `count` show pixels over `length` device pixels, the first step at
// `multiple`: every show pixel has pixels of its own, alternating from dark;
// at a whole multiple each has exactly `multiple` and none is blended; else,
// away from the edges, a show pixel and the seam after it take the length's
// share give or take one pixel, and each seam blends the one first-step
// pixel's share. (Smoothly from a multiple of 1, every seam is as wide as a
// show pixel, and nearly nothing is left unblended to count.)
function checkSide(values, count, multiple, what) {
  const length = values.length;
  if (multiple === 1 && length !== count) return;
  const { runs, blendedAfter } = runsOf(values);
  check(runs.length === count, `${what}: ${runs.length} unblended runs, not one for each of the ${count} show pixels`);
  runs.forEach((run, k) => check(run.value === (k % 2 ? 255 : 0), `${what}: show pixel ${k} is ${run.value}`));
  check(runs[0].start === 0 && blendedAfter === 0, `${what}: the picture's edges are blended`);
  if (length === multiple * count) {
    const odd = runs.findIndex((run) => run.length !== multiple || run.blendedBefore !== 0);
    check(odd < 0, `${what}: show pixel ${odd} covers ${runs[odd]?.length} pixels after ${runs[odd]?.blendedBefore} ` +
      `blended, not ${multiple} unblended`);
    return;
  }
  const share = length / count;
  const seam = share / multiple; // one first-step pixel, smoothly scaled
  for (let k = 1; k + 2 < count; k++) {
    const period = runs[k + 1].start - runs[k].start;
    const blended = runs[k + 1].blendedBefore;
    check(within(period, Math.floor(share), Math.ceil(share)),
      `${what}: show pixel ${k} and its seam cover ${period} pixels, not ${Math.floor(share)} to ${Math.ceil(share)}`);
    check(within(blended, Math.floor(seam), Math.ceil(seam)),
      `${what}: the seam after show pixel ${k} blends ${blended} pixels, not ${Math.floor(seam)} to ${Math.ceil(seam)}`);
  }
}

// The canvas's drawing buffer as it is (the page keeps it between frames),
// and the part of it the stage shows, in device pixels: all of it, but where
// the screen is smaller than the show.
export async function canvasBuffer(opened) {
  const { url, shown } = await opened.page.evaluate(() => {
    const box = document.getElementById("stage").getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    const shown = [box.x, box.y, box.width, box.height].map((n) => Math.round(n * ratio));
    return { url: document.getElementById("canvas").toDataURL("image/png"), shown };
  });
  const [x, y, width, height] = shown;
  return { ...readPng(Buffer.from(url.slice(url.indexOf(",") + 1), "base64")), shown: { x, y, width, height } };
}

function sameAsBuffer(shot, buffer) {
  const { x, y, width, height } = buffer.shown;
  for (let row = 0; row < height; row++) {
    const screen = shot.rgb.subarray(((y + row) * shot.width + x) * 3, ((y + row) * shot.width + x + width) * 3);
    const drawn = buffer.rgb.subarray(row * buffer.width * 3, (row * buffer.width + width) * 3);
    if (!screen.equals(drawn)) return false;
  }
  return true;
}

async function stripedShot(opened, name) {
  const file = await opened.page.screenshot();
  if (shots) writeFileSync(join(shots, `stripes-${name.replace(/\W+/g, "-")}.png`), file);
  return readPng(file);
}

export const presenterCases = [
  {
    name: "the picture: every show pixel covers the same device pixels give or take a blended seam; " +
      "whole multiples blend nothing; the browser scales nothing",
    async run(desktop, phone) {
      for (const c of stripeCases) {
        const opened = await openPage(c.on === "phone" ? phone : desktop, `?still&frame=0&fps=10&picture=${c.picture}`,
          c.viewport);
        await clickToStart(opened);
        await opened.page.evaluate(() => window.vorexPage.drawStripes());
        if (c.resizeTo) {
          await opened.page.setViewportSize(c.resizeTo);
          await opened.page.waitForFunction((width) => document.getElementById("canvas").width >= width,
            c.area.width, { timeout: 20000 });
        }
        const shot = await stripedShot(opened, c.name);
        checkPlace(shot, c.area, c.name);
        for (const [across, count] of [[true, show.width], [false, show.height]]) {
          const side = `${c.name}, ${across ? "across" : "down"}`;
          const { values, unlike } = profile(shot, c.area, across);
          check(unlike === null, `${side}: the stripes differ at ${unlike}`);
          checkSide(values, count, c.multiple, side);
        }
        // One buffer pixel to a device pixel: the screen shows the buffer as
        // it is, and how the browser would scale the canvas changes nothing.
        const buffer = await canvasBuffer(opened);
        check(buffer.width >= show.width && buffer.height >= show.height,
          `${c.name}: a drawing buffer of ${buffer.width} x ${buffer.height} cannot hold the show`);
        check(sameAsBuffer(shot, buffer), `${c.name}: the screen does not show the canvas's buffer pixel for pixel`);
        await opened.page.evaluate(() => (document.getElementById("canvas").style.imageRendering = "pixelated"));
        const pixelated = await stripedShot(opened, `${c.name} pixelated`);
        check(pixelated.rgb.equals(shot.rgb), `${c.name}: the picture changes with the canvas's image-rendering`);
        noErrors(opened);
        await opened.page.close();
      }
    },
  },
  {
    name: "an address the show cannot read is refused, nothing shown: ?picture= takes only the picture's choices",
    async run(desktop) {
      const refusals = [
        { query: "?picture=bogus", option: "--picture" },
        { query: "?picture=", option: "--picture" },
        { query: "?still&frame=0&fps=10&picture=Enhanced", option: "--picture" }, // the words as they are
        { query: "?still&frame=-1", option: "--still" }, // as every option of the table
      ];
      for (const { query, option } of refusals) {
        const opened = await openPage(desktop, query);
        await clickToStart(opened);
        const { state, status, frames } = await opened.page.evaluate(() => ({
          state: window.vorexPage.state,
          status: window.vorexPage.status,
          frames: window.vorexPage.demoValue("frameCount"),
        }));
        check(state === "refused" && status === 2, `${query}: the page is ${state} with status ${status}`);
        check(frames === 0, `${query}: ${frames} frames were drawn`);
        await waitFor(() => opened.errors.some((line) => line.startsWith(`page: ${option} `)), `${query}: the refusal's reason`);
        check(!opened.log.some((line) => line.startsWith("Playing MP3")), `${query}: the music started`);
        check(await opened.page.locator("#start").isVisible(), `${query}: the viewer is not told`);
        await opened.page.close();
      }
    },
  },
];
