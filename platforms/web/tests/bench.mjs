// Figures of the web page in headless Chromium (SwiftShader), a benchmark,
// not a test:
//   node platforms/web/tests/bench.mjs [BUILD_WEB] [FRAMES_PER_PART]
// prints the download size of the page (gzip -9 of every file, as a web
// server would send them compressed), the time from the click to demo time 0
// (median of 3 starts), and the frame times per part of the timeline from the
// page's ?bench mode (the browser's own timer, each frame waited for).
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { openPage, startBrowser } from "./browser.mjs";

const folder = process.argv[2] || "build-web";
const framesPerPart = Number(process.argv[3] || 50);

let raw = 0;
let packed = 0;
for (const name of readdirSync(folder)) {
  if (!/^(vorex\.(html|js|wasm|data)|page\.js)$/.test(name)) continue;
  const bytes = readFileSync(join(folder, name));
  const size = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += size;
  console.log(`${name}: ${bytes.length} bytes, ${size} gzipped`);
}
console.log(`page: ${raw} bytes, ${packed} gzipped`);

const browser = await startBrowser(folder);
try {
  const starts = [];
  for (let i = 0; i < 3; i++) {
    const opened = await openPage(browser);
    await opened.page.click("#start");
    await opened.page.waitForFunction(() => window.vorexPage.clickToStartMs !== null, null, { timeout: 60000 });
    starts.push(await opened.page.evaluate(() => window.vorexPage.clickToStartMs));
    await opened.page.close();
  }
  starts.sort((a, b) => a - b);
  console.log(`click to demo time 0: ${starts.map((ms) => ms.toFixed(0)).join(", ")} ms (median ${starts[1].toFixed(0)})`);

  const opened = await openPage(browser, `?bench=${framesPerPart}`);
  // The bench runs inside the click's task: do not wait for the click.
  await opened.page.evaluate(() => document.getElementById("start").click());
  const rows = () => opened.log.slice(opened.log.indexOf("part,median_ms,p99_ms,first_ms"));
  const deadline = Date.now() + 20 * 60 * 1000;
  while (rows().length < 18 && Date.now() < deadline) await new Promise((done) => setTimeout(done, 1000));
  console.log(`frame times, ${framesPerPart} frames per part:`);
  console.log(rows().join("\n"));
  if (opened.errors.length) console.log(`console errors: ${opened.errors.join("; ")}`);
} finally {
  await browser.close();
}
