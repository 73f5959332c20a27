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

export async function startBrowser(folder) {
  const server = await serve(folder, 0);
  const profile = mkdtempSync(join(tmpdir(), "vorex-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumArgs,
    viewport: { width: 640, height: 480 },
    deviceScaleFactor: 1,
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

// Opens the page with the given query and records its console. The page is
// left at its start screen, ready for a click.
export async function openPage(browser, query = "") {
  const page = await browser.context.newPage();
  const log = [];
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
    else if (message.type() === "log") log.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(browser.base + query);
  await page.waitForFunction(() => window.vorexPage && window.vorexPage.state === "ready", null, { timeout: 60000 });
  return { page, log, errors };
}

// Clicks the start screen and waits until the show (or still run) has begun.
export async function clickToStart(opened) {
  await opened.page.click("#start");
  await opened.page.waitForFunction(() => ["running", "still", "ended"].includes(window.vorexPage.state), null, {
    timeout: 120000,
  });
}
