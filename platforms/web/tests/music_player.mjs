// The page's music as the player moves it: the audio object's pauseMusic,
// resumeMusic, seekMusic and musicPosition, which the program's audio layer
// calls (platforms/web/web_audio.cpp).
import { clickToStart, openPage } from "./browser.mjs";
import { check, near, noErrors, waitDemoTime } from "./checks.mjs";

// Seconds a reading may be off the time asked for: the context's clock moves
// in blocks of 128 frames, and may move between two calls.
const tolerance = 0.05;

export const musicPlayerCase = {
  name: "the music is held, moved and played on where the player puts it",
  async run(browser) {
    const opened = await openPage(browser);
    await clickToStart(opened);
    await waitDemoTime(opened, 0.5);
    // Each step reads the position at once: the page's once-a-second check
    // sets a playing music back in step with demo time, which the player
    // (not this test) moves along with it.
    const read = await opened.page.evaluate(async () => {
      const audio = window.vorexPage.audio;
      const handle = audio.find("vorexwav.mp3");
      const at = () => audio.musicPosition(handle);
      const demoTime = () => window.vorexPage.demoValue("clock");
      const seen = {};
      audio.seekMusic(handle, 100.25);
      seen.forward = at();
      audio.seekMusic(handle, 20.5);
      seen.backward = at();
      audio.pauseMusic(handle);
      seen.held = at();
      audio.seekMusic(handle, 150);
      seen.heldMoved = at();
      // Held while the show runs on for 1.5 s, long enough for the check
      // that would set a playing music back in step.
      const from = demoTime();
      await new Promise((done) => {
        const watch = setInterval(() => {
          if (demoTime() < from + 1.5) return;
          clearInterval(watch);
          done();
        }, 20);
      });
      seen.stillHeld = at();
      audio.resumeMusic(handle);
      seen.resumed = at();
      audio.seekMusic(handle, 250); // past the end of the music (202.5 s)
      seen.pastEnd = at();
      audio.seekMusic(handle, -5);
      seen.beforeStart = at();
      audio.stop();
      seen.stopped = at();
      audio.seekMusic(handle, 30);
      seen.afterStop = at();
      seen.unknown = audio.musicPosition(handle + 1);
      audio.seekMusic(handle, demoTime()); // back in step for what follows
      return seen;
    });
    near(read.forward, 100.25, tolerance, "after a seek forward");
    near(read.backward, 20.5, tolerance, "after a seek backward");
    near(read.held, 20.5, tolerance, "held");
    check(read.heldMoved === 150, `moved while held: ${read.heldMoved}, expected 150 exactly`);
    check(read.stillHeld === 150, `held music moved to ${read.stillHeld} while the show ran on`);
    near(read.resumed, 150, tolerance, "resumed");
    check(read.pastEnd >= 250 - 210 && read.pastEnd <= 250 - 202, `past the end: ${read.pastEnd}, expected in the next pass`);
    near(read.beforeStart, 0, tolerance, "before the start");
    check(read.stopped === -1, `a stopped music at ${read.stopped}`);
    near(read.afterStop, 30, tolerance, "a stopped music after a seek");
    check(read.unknown === -1, `a sound that is not there at ${read.unknown}`);
    noErrors(opened);
  },
};
