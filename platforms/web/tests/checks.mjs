// What the browser tests check with, and how they read the running show.

// webDemoValue's numbers, as the page names them.
export { demoValue as value } from "../script/values.js";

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

// Polls a condition of the test's own side (such as the page's log as it
// reached the test) until it holds; fails after a generous deadline.
export async function waitFor(condition, what, timeout = 60000) {
  const deadline = Date.now() + timeout;
  while (!condition()) {
    check(Date.now() < deadline, `${what}: not within ${timeout / 1000} s`);
    await new Promise((done) => setTimeout(done, 20));
  }
}

export async function waitDemoTime(opened, seconds) {
  await opened.page.waitForFunction((t) => window.vorexPage.demoValue("demoTime") >= t, seconds, { timeout: 60000 });
}
