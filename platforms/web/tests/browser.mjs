// Headless Chromium (the system's) driven through playwright-core, and the
// page served from a build folder: what every browser test starts from.
import { chromium } from "playwright-core";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../serve.mjs";

const chromiumPath = process.env.VOREX_CHROMIUM || "/usr/bin/chromium";

const chromiumArgs = [
  "--headless=new",
  "--no-sandbox",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
  "--disable-quic",
  // WebGL on the CPU: SwiftShader through ANGLE.
  "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader",
  "--ignore-gpu-blocklist",
  // Pixels as drawn, and sound without a viewer's gesture or a sound card.
  "--force-color-profile=srgb",
  "--autoplay-policy=no-user-gesture-required",
  "--disable-renderer-backgrounding",
  "--disable-background-timer-throttling",
  "--disable-backgrounding-occluded-windows",
];

// A desktop browser with a 640 x 480 window, unless `device` says otherwise
// (Playwright's context options: viewport, isMobile, hasTouch, ...).
export async function startBrowser(folder, device = {}) {
  const server = await serve(folder, 0);
  const profile = mkdtempSync(join(tmpdir(), "vorex-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumArgs,
    viewport: { width: 640, height: 480 },
    deviceScaleFactor: 1,
    ...device,
  });
  const base = `http://127.0.0.1:${server.address().port}/vorex.html`;
  return {
    base,
    context,
    async close() {
      await context.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The enhanced picture asks for the finer pictures in x4/, which a host may
// not have: the page goes on without them, and the browser notes each one
// missing on the console, not a fault of the page's.
function isMissingFiner(message) {
  if (message.type() !== "error" || !message.text().startsWith("Failed to load resource: the server responded with a status of 404")) {
    return false;
  }
  try {
    return new URL(message.location().url).pathname.startsWith("/x4/");
  } catch {
    return false;
  }
}

// Opens the page with the given query (in a window of the given size, else
// the browser's) and records its console. The page is left at its start
// screen, ready for a click.
export async function openPage(browser, query = "", viewport = null) {
  const page = await browser.context.newPage();
  if (viewport) await page.setViewportSize(viewport);
  const log = [];
  const errors = [];
  const warnings = [];
  const missingFiner = []; // the addresses of finer pictures the server did not have
  page.on("console", (message) => {
    if (isMissingFiner(message)) missingFiner.push(message.location().url);
    else if (message.type() === "error") errors.push(message.text());
    else if (message.type() === "warning") warnings.push(message.text());
    else if (message.type() === "log") log.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(browser.base + query);
  await page.waitForFunction(() => window.vorexPage && window.vorexPage.state === "ready", null, { timeout: 60000 });
  return { page, log, errors, warnings, missingFiner };
}

async function waitStarted(opened) {
  await opened.page.waitForFunction(() => ["running", "still", "ended", "refused"].includes(window.vorexPage.state), null, {
    timeout: 120000,
  });
}

// Clicks the start screen and waits until the show (or still run) has begun,
// or the program has refused the address.
export async function clickToStart(opened) {
  await opened.page.click("#start");
  await waitStarted(opened);
}

// The same with a finger, in a browser with touch.
export async function tapToStart(opened) {
  await opened.page.tap("#start");
  await waitStarted(opened);
}
