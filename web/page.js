// The page around the show: loads the program and its data set, decodes the
// music while the start screen waits for a click (browsers allow sound only
// after one), starts the show, keeps the canvas in the largest 4:3 area of
// the window, and offers the show again when it has ended.
//
// Address options: ?t=S starts S seconds into the show, after running the
// frames before S unseen; ?skip=S starts there at once, without them. For
// tests and figures: ?still&frame=N&fps=F draws frame N of a fixed-rate run
// and stops; ?bench=N times N frames in every part of the timeline.
(function () {
  "use strict";

  const musicFile = "vorexwav.mp3";
  const stepTolerance = 0.05; // seconds the music may be off the show's clock
  const params = new URLSearchParams(location.search);
  const stage = document.getElementById("stage");
  const startScreen = document.getElementById("start");
  const startText = document.getElementById("start-text");
  const endScreen = document.getElementById("end");

  // What the page's tests and figures read.
  const page = (window.vorexPage = {
    state: "loading", // loading, ready, running, still, ended
    instance: null,
    clickToStartMs: null,
    runs: 0,
    status: null,
    audio: null,
    still: (frame) => page.instance._webStill(frame) === 1,
    demoValue: (which) => page.instance._webDemoValue(which),
  });

  function programArguments() {
    if (params.has("still")) {
      return ["--still", params.get("frame") || "0", "--fps", params.get("fps") || "10"];
    }
    if (params.has("bench")) return ["--bench", params.get("bench") || "50"];
    const showLength = page.instance._webShowLength(); // the program's own, in seconds
    for (const [name, option] of [["t", "--from"], ["skip", "--skip"]]) {
      if (!params.has(name)) continue;
      const from = Number(params.get(name));
      if (Number.isFinite(from) && from >= 0 && from < showLength) return [option, String(from)];
      console.warn(`${name}=${params.get(name)} is not a time in the show: starting from its beginning`);
    }
    return [];
  }

  // What the browser's GL emulation says of itself on every start: notices,
  // not faults. (Flat shading is drawn with one colour per triangle, so the
  // emulation's ignoring glShadeModel changes no pixel.)
  function knownNotice(line) {
    return /^WARNING: using emscripten GL (emulation|immediate mode emulation)\b/.test(line) ||
      line === "TODO: glShadeModel";
  }

  // Web Audio for the program's audio layer (audio/web/audio.cpp). The
  // context exists before the click, suspended, so the music can be decoded
  // while the viewer reads the start screen.
  function createAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    let context = null;
    const sounds = []; // {name, buffer}; a sound's handle is its place + 1
    let gains = { music: 1, sample: 1, stream: 1 };
    let playing = [];
    let stream = null; // the looping music: {startedAt, offset, duration}

    return {
      start(rate) {
        if (!Context || context) return context;
        try {
          context = new Context({ sampleRate: rate });
        } catch (e) {
          context = new Context(); // a browser that keeps its own rate
        }
        return context;
      },
      resume: () => (context ? context.resume() : Promise.resolve()),
      async decode(name, bytes) {
        if (!context) return;
        try {
          sounds.push({ name, buffer: await context.decodeAudioData(bytes.buffer) });
        } catch (e) {
          console.error(`${name}: the browser cannot decode it (${e})`);
        }
      },
      open(rate, music, sample, streamVolume) {
        gains = { music, sample, stream: streamVolume };
        return context !== null;
      },
      sampleRate: () => context.sampleRate,
      find: (name) => sounds.findIndex((sound) => sound.name === name) + 1,
      play(handle, loop, offset) {
        const sound = sounds[handle - 1];
        if (!sound) return;
        const source = context.createBufferSource();
        const gain = context.createGain();
        gain.gain.value = loop ? gains.stream : gains.sample;
        source.buffer = sound.buffer;
        source.loop = loop;
        source.connect(gain).connect(context.destination);
        const duration = sound.buffer.duration;
        const at = loop ? offset % duration : 0;
        source.start(0, at);
        playing.push(source);
        if (loop) stream = { handle, source, startedAt: context.currentTime, offset: at, duration };
      },
      // When the output fell behind (a starved audio thread), the music is
      // set back in step with the show's clock: a jump heard once rather
      // than a lag for the rest of the show.
      keepInStep(demoSeconds) {
        if (!stream || context.state !== "running") return;
        const wanted = demoSeconds % stream.duration;
        let off = this.position() - wanted;
        if (off > stream.duration / 2) off -= stream.duration;
        if (off < -stream.duration / 2) off += stream.duration;
        if (Math.abs(off) <= stepTolerance) return;
        const { handle, source } = stream;
        source.stop();
        playing = playing.filter((other) => other !== source);
        this.play(handle, true, demoSeconds);
      },
      stop() {
        for (const source of playing) source.stop();
        playing = [];
        stream = null;
      },
      // Seconds into the music now; null when none plays.
      position() {
        if (!stream) return null;
        return (context.currentTime - stream.startedAt + stream.offset) % stream.duration;
      },
      state: () => (context ? context.state : "none"),
    };
  }

  const audio = (page.audio = createAudio());
  let releaseListeners = () => {};
  setInterval(() => {
    if (page.state === "running") audio.keepInStep(page.instance._webDemoValue(7));
  }, 1000);

  function place() {
    if (page.instance) page.instance._webPlaceCanvas(window.innerWidth, window.innerHeight);
  }

  // Every run gets a fresh program and a fresh canvas: the show's state is
  // its program's, from the start.
  function createInstance() {
    let canvas = document.getElementById("canvas");
    if (page.runs > 0) {
      const fresh = canvas.cloneNode(false);
      canvas.replaceWith(fresh);
      canvas = fresh;
    }
    // Desktop GL keeps both buffers from frame to frame, and some scenes
    // clear only the colour, drawing against the depth of the frames
    // before. WebGL clears them after every shown frame unless asked not to;
    // the program's GLUT then takes this context as it is.
    canvas.getContext("webgl", { alpha: false, depth: true, stencil: false, antialias: false, preserveDrawingBuffer: true });
    return window.createVorex({
      canvas,
      stage,
      noInitialRun: true,
      vorexAudio: audio,
      print: (line) => console.log(line),
      printErr: (line) => (knownNotice(line) ? console.warn(line) : console.error(line)),
      onShowStart() {
        page.clickToStartMs = performance.now() - page.clickedAt;
        page.startDemoTime = page.instance._webDemoValue(7);
        page.startFrames = page.instance._webDemoValue(1);
      },
      onShowEnd(status) {
        page.status = status;
        page.state = "ended";
        releaseListeners();
        document.body.classList.remove("showing");
        endScreen.classList.remove("hidden");
      },
    });
  }

  // The program's GLUT listens on the window; a finished run lets go, so a
  // new run's keys reach only the new program.
  function callMainTracked(instance, args) {
    const added = [];
    const add = window.addEventListener;
    window.addEventListener = function (type, listener, options) {
      added.push([type, listener, options]);
      return add.call(this, type, listener, options);
    };
    try {
      instance.callMain(args);
    } finally {
      window.addEventListener = add;
    }
    releaseListeners = () => added.forEach(([type, listener, options]) => window.removeEventListener(type, listener, options));
  }

  async function run() {
    page.clickedAt = performance.now();
    const resumed = audio.resume(); // asked for inside the click
    startScreen.classList.add("hidden");
    endScreen.classList.add("hidden");
    page.state = "starting";
    await resumed;
    page.runs += 1;
    const args = programArguments();
    const still = args[0] === "--still" || args[0] === "--bench";
    page.state = still ? "still" : "running";
    document.body.classList.add("showing");
    // Nothing over the pictures that tests compare.
    if (still) document.getElementById("fullscreen").hidden = true;
    callMainTracked(page.instance, args);
  }

  async function load() {
    audio.start(44100);
    page.instance = await createInstance();
    place();
    if (page.runs === 0) {
      let bytes = null;
      try {
        bytes = page.instance.FS.readFile("/" + musicFile);
      } catch (e) {
        console.warn(`${musicFile} is not in the data set`);
      }
      if (bytes) await audio.decode(musicFile, bytes);
    }
  }

  window.addEventListener("resize", place);
  let pointerTimer = 0;
  window.addEventListener("mousemove", () => {
    if (page.state === "still") return; // nothing over the pictures the tests compare
    document.body.classList.add("pointing");
    clearTimeout(pointerTimer);
    pointerTimer = setTimeout(() => document.body.classList.remove("pointing"), 2000);
  });
  document.getElementById("fullscreen").addEventListener("click", (event) => {
    event.stopPropagation();
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen();
  });
  document.getElementById("again").addEventListener("click", async (event) => {
    event.stopPropagation();
    endScreen.classList.add("hidden");
    page.state = "loading";
    audio.resume(); // inside this click too
    await load();
    await run();
  });

  window.addEventListener("load", async () => {
    await load();
    startText.textContent = "click to start";
    page.state = "ready";
    startScreen.addEventListener("click", run, { once: true });
  });
})();
