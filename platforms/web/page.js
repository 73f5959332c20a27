// The page around the show: loads the program and its data set, decodes the
// music while the start screen waits for a click or tap (browsers allow sound
// only after one), starts the show, tells the program what the viewer sees
// (it puts the picture there, pixel for pixel), lets a finger turn the show
// as the mouse does, gives the player's controls a bar that a tap or the
// mouse brings up, and offers the show again when it has ended.
//
// Address options: ?t=S (or ?from=S) starts S seconds into the show, after
// running the frames before S unseen; ?skip=S starts there at once, without
// them; ?loop runs the show again from its beginning at its end;
// ?picture=original (the default) or ?picture=whole, how the show's 640 x 480
// pixels fill the screen, or ?picture=enhanced, the scenes drawn at the
// screen's own pixels. For tests and figures: ?still&frame=N&fps=F draws
// frame N of a fixed-rate run and stops; ?bench=N times N frames in every
// part of the timeline.
(function () {
  "use strict";

  const stepTolerance = 0.05; // seconds the music may be off the show's clock
  const params = new URLSearchParams(location.search);
  const stage = document.getElementById("stage");
  const startScreen = document.getElementById("start");
  const startText = document.getElementById("start-text");
  const endScreen = document.getElementById("end");
  const fullscreenButton = document.getElementById("fullscreen");
  const pictureButton = document.getElementById("picture");
  const controls = document.getElementById("controls");
  const overlay = document.getElementById("overlay");
  // The enhanced picture from the start: its finer pictures are fetched
  // before the start screen asks for the click, and the canvas is multisampled.
  const startsEnhanced = params.get("picture") === "enhanced";
  // A device whose main pointer is a finger: the start screen speaks of taps.
  const touchFirst = window.matchMedia("(pointer: coarse)").matches;

  // What the page's tests and figures read.
  const page = (window.vorexPage = {
    state: "loading", // loading, ready, running, still, ended, refused
    instance: null,
    clickToStartMs: null,
    runs: 0,
    status: null,
    audio: null,
    picture: startsEnhanced ? "enhanced" : "original", // as the running program draws it
    // Switches between the original and the enhanced picture, as the key E
    // and the control do; resolves once the program draws the one asked for.
    switchPicture: () => switchPicture(),
    still: (frame) => page.instance._webStill(frame) === 1,
    demoValue: (which) => page.instance._webDemoValue(which),
    // The last still frame's own 640 x 480 pixels, RGB rows top-down, in
    // base 64; null before one.
    showPixels() {
      const at = page.instance._webShowPixels();
      if (at === 0) return null;
      const bytes = page.instance.HEAPU8.subarray(at, at + 640 * 480 * 3);
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    },
    drawStripes: () => page.instance._webDrawStripes(),
    askFrame: () => page.instance._webAskFrame(),
    // The GL state that presenting a still frame did not give back to the
    // scenes ("" for none).
    presenterChanges: () => page.instance.UTF8ToString(page.instance._webPresenterChanges()),
    // The player as the bar shows it.
    player() {
      const instance = page.instance;
      const value = (which) => instance._webPlayerValue(which);
      return {
        time: value(0), paused: value(1) === 1, looping: value(2) === 1, length: value(3), calm: value(4) === 1,
        part: instance.UTF8ToString(instance._webPlayerPart()),
      };
    },
  });

  // The address's options as the program's (platforms/web/page_run.h), which
  // refuses what it cannot read.
  function programArguments() {
    const picture = params.has("picture") ? ["--picture", params.get("picture")] : [];
    return [...runArguments(), ...picture];
  }

  function runArguments() {
    if (params.has("still")) {
      return ["--still", params.get("frame") || "0", "--fps", params.get("fps") || "10"];
    }
    if (params.has("bench")) return ["--bench", params.get("bench") || "50"];
    return [...startArguments(), ...(params.has("loop") ? ["--loop"] : [])];
  }

  function startArguments() {
    const showLength = page.instance._webShowLength(); // the program's own, in seconds
    for (const [name, option] of [["t", "--from"], ["from", "--from"], ["skip", "--skip"]]) {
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

  // Web Audio for the program's audio layer (platforms/web/web_audio.cpp). The
  // context exists before the click, suspended, so the music can be decoded
  // while the viewer reads the start screen.
  function createAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    let context = null;
    const sounds = []; // {name, buffer}; a sound's handle is its place + 1
    let gains = { music: 1, sample: 1, stream: 1 };
    let playing = [];
    // The looping music: {handle, source, startedAt, offset, duration, held}.
    // Held, it has no source and is where its offset says (null: nowhere,
    // held while stopped, until a seek).
    let stream = null;
    const stopSource = (source) => {
      source.stop();
      playing = playing.filter((other) => other !== source);
    };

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
        if (loop) stream = { handle, source, startedAt: context.currentTime, offset: at, duration, held: false };
      },
      // When the output fell behind (a starved audio thread), the music is
      // set back in step with the show's clock: a jump heard once rather
      // than a lag for the rest of the show.
      keepInStep(demoSeconds) {
        if (!stream || stream.held || context.state !== "running") return;
        const wanted = demoSeconds % stream.duration;
        let off = this.position() - wanted;
        if (off > stream.duration / 2) off -= stream.duration;
        if (off < -stream.duration / 2) off += stream.duration;
        if (Math.abs(off) <= stepTolerance) return;
        stopSource(stream.source);
        this.play(stream.handle, true, demoSeconds);
      },
      // The player's moves of the looping music (audio/audio.h: pauseSound,
      // resumeSound, seekSound, soundPosition), by the sound's handle; a
      // handle that is not a decoded sound does nothing. Holding stops the
      // source and keeps its place; a seek starts a new source there, or only
      // moves the place of a held one; a stopped music plays again from a seek.
      pauseMusic(handle) {
        const sound = sounds[handle - 1];
        if (!sound) return;
        if (!stream) {
          stream = { handle, source: null, startedAt: 0, offset: null, duration: sound.buffer.duration, held: true };
        } else if (stream.handle === handle && !stream.held) {
          stream.offset = this.position();
          stopSource(stream.source);
          stream.source = null;
          stream.held = true;
        }
      },
      resumeMusic(handle) {
        if (!stream || !stream.held || stream.handle !== handle) return;
        if (stream.offset === null) stream = null; // held nowhere: it stays stopped
        else this.play(handle, true, stream.offset);
      },
      // Past the end is in the pass it falls in, as the loop plays on; before
      // the start is the start.
      seekMusic(handle, seconds) {
        const sound = sounds[handle - 1];
        if (!sound) return;
        const at = seconds > 0 ? seconds % sound.buffer.duration : 0;
        if (stream && stream.held && stream.handle === handle) {
          stream.offset = at;
          return;
        }
        if (stream && stream.source) stopSource(stream.source);
        this.play(handle, true, at);
      },
      // Seconds into this sound's music, playing or held; -1 when it is
      // stopped or held nowhere.
      musicPosition(handle) {
        const at = stream && stream.handle === handle ? this.position() : null;
        return at === null ? -1 : at;
      },
      stop() {
        for (const source of playing) source.stop();
        playing = [];
        stream = null;
      },
      // Seconds into the music now, or where it is held; null when none
      // plays or it is held nowhere.
      position() {
        if (!stream) return null;
        if (stream.held) return stream.offset;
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

  // What the viewer sees: on a phone the visual viewport, which a pinch or
  // the on-screen keyboard may make smaller than the page's layout. The box
  // is cut to whole pixels inside it; the program fits the picture to it in
  // device pixels.
  function place() {
    if (!page.instance) return;
    const ratio = window.devicePixelRatio || 1;
    const view = window.visualViewport;
    if (!view) {
      page.instance._webPlaceCanvas(0, 0, window.innerWidth, window.innerHeight, ratio);
      return;
    }
    const slack = 1e-3; // 389.9999 is 390
    const left = Math.ceil(view.offsetLeft - slack);
    const top = Math.ceil(view.offsetTop - slack);
    const right = Math.floor(view.offsetLeft + view.width + slack);
    const bottom = Math.floor(view.offsetTop + view.height + slack);
    page.instance._webPlaceCanvas(left, top, right - left, bottom - top, ratio);
  }

  // The browser's own count of the stage's device pixels: at a pixel ratio
  // such as 2.625 a box of whole CSS pixels does not cover whole device
  // pixels, and only the browser knows where it rounds them. The program
  // takes it for the box it was counted for.
  let stageDevicePixels = null; // CSS width and height, then device pixels
  function tellDevicePixels() {
    if (page.instance && stageDevicePixels) page.instance._webDisplaySize(...stageDevicePixels);
  }
  if (window.ResizeObserver) {
    const observer = new ResizeObserver((entries) => {
      const device = entries[0].devicePixelContentBoxSize && entries[0].devicePixelContentBoxSize[0];
      const css = entries[0].contentBoxSize && entries[0].contentBoxSize[0];
      if (!device || !css) return;
      stageDevicePixels = [css.inlineSize, css.blockSize, device.inlineSize, device.blockSize];
      tellDevicePixels();
    });
    try {
      observer.observe(stage, { box: "device-pixel-content-box" });
    } catch (e) {
      // A browser that does not count them: the page's own count stands.
    }
  }

  // A window taken to a screen of another pixel density changes the device
  // pixels under the page without a resize.
  function followPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => {
      place();
      followPixelRatio();
    }, { once: true });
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
    // the program's GLUT then takes this context as it is. Multisampling is
    // the context's for its life, and would smooth the show's own pixels
    // too: only a page that starts in the enhanced picture asks for it.
    canvas.getContext("webgl", {
      alpha: false, depth: true, stencil: false, antialias: startsEnhanced, preserveDrawingBuffer: true,
    });
    return window.createVorex({
      canvas,
      stage,
      noInitialRun: true,
      vorexAudio: audio,
      print: (line) => console.log(line),
      printErr: (line) => (knownNotice(line) ? console.warn(line) : console.error(line)),
      onSwitchPicture: () => switchPicture(), // the key E
      onToggleFullScreen: () => toggleFullscreen(), // F11; Alt+Enter comes here from the page's keys
      onScreenshot: (at, width, height, name) => downloadPicture(page.instance.HEAPU8, at, width, height, name),
      onOverlay: (text) => showOverlay(text),
      onShowStart(from) {
        page.clickToStartMs = performance.now() - page.clickedAt;
        page.startFrom = from; // the demo time the clock was started at
        page.startDemoTime = page.instance._webDemoValue(7);
        page.startFrames = page.instance._webDemoValue(1);
      },
      onShowEnd(status) {
        page.status = status;
        page.state = "ended";
        releaseListeners();
        showOverlay(null);
        hideControls();
        document.body.classList.remove("showing");
        endScreen.classList.remove("hidden");
      },
    });
  }

  // The program's GLUT listens on the window; a finished run lets go, so a
  // new run's keys reach only the new program. GLUT's own touch listeners are
  // left out: on the window they are passive, so the browser refuses their
  // preventDefault with a console error, and they follow every finger at
  // once. The page's (fingerOnShow) stand in for them.
  // Returns the program's exit status: a number when it refused its
  // arguments, nothing when it runs on.
  function callMainTracked(instance, args) {
    const added = [];
    const add = window.addEventListener;
    window.addEventListener = function (type, listener, options) {
      if (glutTouchEvents.includes(type)) return undefined;
      added.push([type, listener, options]);
      return add.call(this, type, listener, options);
    };
    let status;
    try {
      status = instance.callMain(args);
    } finally {
      window.addEventListener = add;
    }
    releaseListeners = () => added.forEach(([type, listener, options]) => window.removeEventListener(type, listener, options));
    return status;
  }

  async function run() {
    page.clickedAt = performance.now();
    finger = null;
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
    if (still) controls.hidden = true;
    const instance = page.instance;
    const status = callMainTracked(instance, args);
    timeBar.max = String(instance._webShowLength());
    // The program has read the finer pictures it was started with.
    if (startsEnhanced) dropFinerPictures(instance);
    showPicture(instance._webPictureEnhanced() === 1);
    if (typeof status === "number" && status !== 0) {
      // The program said why on the console; the viewer is told where to look.
      page.status = status;
      page.state = "refused";
      releaseListeners();
      document.body.classList.remove("showing");
      startText.textContent = "the address asks for something the show cannot do (the console says what)";
      startScreen.classList.remove("hidden");
    }
  }

  async function load() {
    audio.start(44100);
    page.instance = await createInstance();
    place();
    tellDevicePixels(); // the stage had that size before: no new count comes
    showPicture(startsEnhanced); // a fresh program draws the address's picture
    wantedEnhanced = null;
    if (startsEnhanced) await placeFinerPictures(page.instance);
    if (page.runs === 0) {
      const musicFile = page.instance.UTF8ToString(page.instance._webMusicFileName()); // the program's own
      let bytes = null;
      try {
        bytes = page.instance.FS.readFile("/" + musicFile);
      } catch (e) {
        console.warn(`${musicFile} is not in the data set`);
      }
      if (bytes) await audio.decode(musicFile, bytes);
    }
  }

  // The enhanced picture's finer pictures: the data set's pictures drawn four
  // times larger, in "x4/" beside the page, which the data package leaves out.
  // Fetched once a page, when that picture is first asked for, and put in
  // each program's file system for it to read; a host without them (a
  // missing file, a failed fetch) leaves the show its own pictures, smoothed.
  const finerFolder = "x4";
  let finerDownload = null; // a promise of [name, bytes] for every file found
  function downloadFinerPictures(names) {
    if (!finerDownload) {
      finerDownload = Promise.all(names.map(async (name) => {
        try {
          const response = await fetch(`${finerFolder}/${name}`);
          return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
        } catch (e) {
          return null;
        }
      })).then((files) => files.filter(Boolean));
    }
    return finerDownload;
  }

  async function placeFinerPictures(instance) {
    const names = instance.UTF8ToString(instance._webFinerPictureFiles()).split("\n").filter(Boolean);
    const files = await downloadFinerPictures(names);
    if (instance.finerPlaced) return;
    instance.finerPlaced = true;
    if (files.length === 0) return;
    instance.FS.mkdir(`/${finerFolder}`);
    for (const [name, bytes] of files) instance.FS.writeFile(`/${finerFolder}/${name}`, bytes);
  }

  // The program reads them once: its file system's copy is let go.
  function dropFinerPictures(instance) {
    const folder = `/${finerFolder}`;
    if (!instance.finerPlaced || !instance.FS.analyzePath(folder).exists) return;
    for (const name of instance.FS.readdir(folder)) {
      if (name !== "." && name !== "..") instance.FS.unlink(`${folder}/${name}`);
    }
    instance.FS.rmdir(folder);
  }

  function showPicture(enhanced) {
    page.picture = enhanced ? "enhanced" : "original";
    pictureButton.setAttribute("aria-pressed", String(enhanced));
  }

  // The key E and the control: the other picture than the one last asked
  // for, so that two quick presses come back to where they started.
  let wantedEnhanced = null;
  async function switchPicture() {
    const instance = page.instance;
    if (!["running", "still"].includes(page.state) || !instance) return;
    const enhanced = !(wantedEnhanced === null ? page.picture === "enhanced" : wantedEnhanced);
    wantedEnhanced = enhanced;
    if (enhanced) await placeFinerPictures(instance);
    // A later press, the end of the show or another run may have come first.
    if (wantedEnhanced !== enhanced || instance !== page.instance || !["running", "still"].includes(page.state)) return;
    wantedEnhanced = null;
    showPicture(instance._webChoosePicture(enhanced ? 1 : 0) === 1);
    if (enhanced) dropFinerPictures(instance); // read the first time
  }

  pictureButton.addEventListener("click", (event) => {
    event.stopPropagation();
    switchPicture();
  });

  // The program's GLUT takes every key on the window, Tab, Enter and space
  // too, and keeps the browser from acting on them: these reach the page's
  // controls first. Tab shows the controls while the show runs, so they can
  // be reached from the keyboard. (The page's listener comes before GLUT's,
  // which the program adds when it starts.)
  // The browser's GLUT passes on no key held with Alt, and takes the
  // browser's own action from none of them: Alt+Enter, full screen, is the
  // page's.
  window.addEventListener("keydown", (event) => {
    const onControl = event.target instanceof Element && event.target.closest("button") !== null;
    if (event.key === "Tab") showControls();
    if (event.key === "Tab" || (onControl && (event.key === "Enter" || event.key === " "))) {
      event.stopImmediatePropagation();
    }
    if (event.key === "Enter" && event.altKey && page.state === "running") {
      event.preventDefault();
      toggleFullscreen();
    }
  }, true);

  window.addEventListener("resize", place);
  document.addEventListener("fullscreenchange", place);
  document.addEventListener("webkitfullscreenchange", place);
  followPixelRatio();
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", place);
    window.visualViewport.addEventListener("scroll", place);
  }

  // The control bar: shown for a while after each use, kept while a finger
  // or a button holds it, and brought up to date while shown.
  const controlsLast = 3000; // ms after the last use
  let pointerTimer = 0;
  let barTimer = 0;
  let barHeld = false;
  function showControls() {
    if (page.state === "still") return; // nothing over the pictures the tests compare
    document.body.classList.add("pointing");
    clearTimeout(pointerTimer);
    pointerTimer = setTimeout(() => {
      if (barHeld) showControls();
      else hideControls();
    }, controlsLast);
    if (page.state === "running") {
      showPlayerState();
      if (!barTimer) barTimer = setInterval(showPlayerState, 250);
    }
  }

  function hideControls() {
    clearTimeout(pointerTimer);
    clearInterval(barTimer);
    barTimer = 0;
    document.body.classList.remove("pointing");
  }
  window.addEventListener("mousemove", showControls);

  const playButton = document.getElementById("play");
  const loopButton = document.getElementById("loop");
  const calmButton = document.getElementById("calm");
  const timeBar = document.getElementById("time");
  const clock = document.getElementById("clock");
  const minutes = (seconds) => `${Math.floor(seconds / 60)}:${String(Math.floor(seconds % 60)).padStart(2, "0")}`;

  function showPlayerState() {
    if (page.state !== "running") return;
    const player = page.player();
    playButton.textContent = player.paused ? "play" : "pause";
    playButton.setAttribute("aria-label", playButton.textContent);
    loopButton.setAttribute("aria-pressed", String(player.looping));
    calmButton.setAttribute("aria-pressed", String(player.calm));
    if (!scrubbing) timeBar.value = String(player.time);
    timeBar.setAttribute("aria-valuetext", `${minutes(player.time)} of ${minutes(player.length)}, ${player.part}`);
    clock.textContent = `${minutes(player.time)} / ${minutes(player.length)}  ${player.part}`;
  }

  // Each control calls the program, which asks for the frame that shows it.
  const playerButtons = [
    [playButton, (instance) => instance._webTogglePause()],
    [document.getElementById("previous"), (instance) => instance._webSeekScene(-1)],
    [document.getElementById("next"), (instance) => instance._webSeekScene(1)],
    [loopButton, (instance) => instance._webToggleLoop()],
    [calmButton, (instance) => instance._webToggleCalm()],
  ];
  for (const [button, act] of playerButtons) {
    button.addEventListener("click", (event) => {
      event.stopPropagation();
      if (page.state !== "running") return;
      act(page.instance);
      showControls();
    });
  }

  // The time bar seeks as it is dragged, once an animation frame to the last
  // place asked for: each seek runs the show again up to its frame.
  let scrubbing = false;
  let scrubTo = null; // seconds, until the next animation frame seeks there
  function seekSoon(seconds) {
    const asked = scrubTo !== null;
    scrubTo = seconds;
    if (asked) return;
    requestAnimationFrame(() => {
      if (page.state === "running") page.instance._webSeekTo(scrubTo);
      scrubTo = null;
      showPlayerState();
    });
  }
  timeBar.addEventListener("input", () => {
    scrubbing = true;
    seekSoon(Number(timeBar.value));
    showControls();
  });
  timeBar.addEventListener("change", () => {
    scrubbing = false;
    showControls();
  });

  // The bar is not the show: GLUT's mouse (which would turn the scene while
  // the time bar is dragged) and the taps on the show stay out of it.
  const onBar = (event) => event.target instanceof Element && controls.contains(event.target);
  window.addEventListener("mousedown", (event) => {
    if (onBar(event)) event.stopImmediatePropagation();
  }, true);
  controls.addEventListener("pointerdown", () => {
    barHeld = true;
    showControls();
  });
  window.addEventListener("pointerup", () => (barHeld = false));
  window.addEventListener("pointercancel", () => (barHeld = false));

  // A tap on the running show (down and up in one place) brings the bar up;
  // a drag turns the scene and brings nothing.
  const tapSlack = 8; // CSS pixels a tap may move
  let tap = null;
  window.addEventListener("pointerdown", (event) => {
    tap = event.isPrimary && page.state === "running" && !onBar(event)
      ? { id: event.pointerId, x: event.clientX, y: event.clientY } : null;
  });
  window.addEventListener("pointermove", (event) => {
    if (tap && event.pointerId === tap.id && Math.hypot(event.clientX - tap.x, event.clientY - tap.y) > tapSlack) {
      tap = null;
    }
  });
  window.addEventListener("pointerup", (event) => {
    if (tap && event.pointerId === tap.id && page.state === "running") showControls();
    tap = null;
  });

  function showOverlay(text) {
    if (text === null || page.state === "still") {
      overlay.hidden = true;
      return;
    }
    overlay.textContent = text;
    overlay.hidden = false;
  }

  // F12: the show's own picture (RGB rows top-down in the program's memory,
  // copied at once) as a PNG the browser downloads.
  function downloadPicture(heap, at, width, height, name) {
    const image = new ImageData(width, height);
    for (let from = at, to = 0; to < image.data.length; from += 3, to += 4) {
      image.data[to] = heap[from];
      image.data[to + 1] = heap[from + 1];
      image.data[to + 2] = heap[from + 2];
      image.data[to + 3] = 255;
    }
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.getContext("2d").putImageData(image, 0, 0);
    canvas.toBlob((blob) => {
      if (!blob) return;
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = name;
      link.click();
      // Let go once the browser has surely taken it.
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }, "image/png");
  }

  // One finger on the running show turns it as a mouse drag does, anywhere
  // on the page but the controls (the mouse's drags count over the black
  // bars too): its moves reach the program's motion callback at the show
  // pixel under the finger. The page counts them itself, as mouse events
  // carry only whole page pixels, and a phone's page pixel spans more than
  // one show pixel; the program finds the show pixel from the finger's place
  // on the picture. Other fingers are ignored. The listeners are not
  // passive, so the browser neither scrolls nor zooms under the finger nor
  // makes mouse events of its own.
  const glutTouchEvents = ["touchstart", "touchmove", "touchend"];
  let finger = null; // the identifier of the finger that turns the show
  function fingerOnShow(event) {
    if (page.state !== "running" || onBar(event)) return;
    if (event.cancelable) event.preventDefault();
    const box = stage.getBoundingClientRect(); // the picture
    for (const touch of event.changedTouches) {
      if (event.type === "touchstart" && finger === null) finger = touch.identifier;
      if (touch.identifier !== finger) continue;
      if (event.type === "touchmove") page.instance._webDragTo(touch.clientX - box.left, touch.clientY - box.top);
      if (event.type === "touchend" || event.type === "touchcancel") finger = null;
    }
  }
  for (const type of [...glutTouchEvents, "touchcancel"]) document.addEventListener(type, fingerOnShow, { passive: false });

  // Full screen, where the browser has it. A phone shows a 4:3 show twice as
  // large on its side, so full screen then asks for landscape; a browser
  // that refuses either leaves the show fitted to the screen as it is.
  const root = document.documentElement;
  const enterFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  const exitFullscreen = document.exitFullscreen || document.webkitExitFullscreen;
  const inFullscreen = () => Boolean(document.fullscreenElement || document.webkitFullscreenElement);
  function preferLandscape() {
    if (!screen.orientation || !screen.orientation.lock) return undefined;
    return screen.orientation.lock("landscape");
  }
  // The page's root, not the stage alone: the bar and the overlay stay over
  // the show, and the page fits the stage to the screen as to any view.
  function toggleFullscreen() {
    if (!enterFullscreen) return;
    const change = inFullscreen()
      ? Promise.resolve(exitFullscreen.call(document))
      : Promise.resolve(enterFullscreen.call(root)).then(preferLandscape);
    change.catch(() => {}); // refused: nothing to tell, the show fits as it is
  }
  if (!enterFullscreen) fullscreenButton.hidden = true;
  fullscreenButton.addEventListener("click", (event) => {
    event.stopPropagation();
    toggleFullscreen();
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
    startText.textContent = touchFirst ? "tap to start" : "click to start";
    page.state = "ready";
    startScreen.addEventListener("click", run, { once: true });
  });
})();
