// What the browser tests check with, and how they read the running show.

// webDemoValue's numbers (host/web/page.cpp).
export const value = { demoTime: 0, frameCount: 1, cameraX: 2, cameraZ: 3, spinX: 4, spinY: 5, spinZ: 6, clock: 7 };

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

export function near(actual, expected, tolerance, what) {
  check(Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected} ± ${tolerance}`);
}

export const demo = (opened, which) => opened.page.evaluate((n) => window.vorexPage.demoValue(n), which);

export function noErrors(opened) {
  check(opened.errors.length === 0, `console errors:\n  ${opened.errors.slice(0, 8).join("\n  ")}`);
}

export async function waitDemoTime(opened, seconds) {
  await opened.page.waitForFunction((t) => window.vorexPage.demoValue(0) >= t, seconds, { timeout: 60000 });
}
