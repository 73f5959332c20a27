// Web Audio for the program's audio layer (platforms/web/web_audio.cpp). The
// context exists before the click, suspended, so the music can be decoded
// while the viewer reads the start screen. The steps below act on one plain
// record of what plays; createAudio hands the program and the tests the
// calls it knows.

const stepTolerance = 0.05; // seconds the music may be off the show's clock

// The record: the context, the decoded sounds ({name, buffer}; a sound's
// handle is its place + 1), the volumes, the sources playing, and the
// looping music: {handle, source, startedAt, offset, duration, held}. Held,
// the music has no source and is where its offset says (null: nowhere, held
// while stopped, until a seek).
function newSoundState() {
  return {
    Context: window.AudioContext || window.webkitAudioContext,
    context: null,
    sounds: [],
    gains: { music: 1, sample: 1, stream: 1 },
    playing: [],
    stream: null,
  };
}

const soundOf = (sound, handle) => sound.sounds[handle - 1];

function startContext(sound, rate) {
  if (!sound.Context || sound.context) return sound.context;
  try {
    sound.context = new sound.Context({ sampleRate: rate });
  } catch (e) {
    sound.context = new sound.Context(); // a browser that keeps its own rate
  }
  return sound.context;
}

async function decodeSound(sound, name, bytes) {
  if (!sound.context) return;
  try {
    sound.sounds.push({ name, buffer: await sound.context.decodeAudioData(bytes.buffer) });
  } catch (e) {
    console.error(`${name}: the browser cannot decode it (${e})`);
  }
}

function stopSource(sound, source) {
  source.stop();
  sound.playing = sound.playing.filter((other) => other !== source);
}

// A looping sound is the music: it starts `offset` seconds in, within one
// pass, and is the one the player's moves act on.
function playSound(sound, handle, loop, offset) {
  const decoded = soundOf(sound, handle);
  if (!decoded) return;
  const { context } = sound;
  const source = context.createBufferSource();
  const gain = context.createGain();
  gain.gain.value = loop ? sound.gains.stream : sound.gains.sample;
  source.buffer = decoded.buffer;
  source.loop = loop;
  source.connect(gain).connect(context.destination);
  const duration = decoded.buffer.duration;
  const at = loop ? offset % duration : 0;
  source.start(0, at);
  sound.playing.push(source);
  if (loop) sound.stream = { handle, source, startedAt: context.currentTime, offset: at, duration, held: false };
}

// Seconds into the music now, or where it is held; null when none plays or
// it is held nowhere.
function musicNow(sound) {
  const { stream } = sound;
  if (!stream) return null;
  if (stream.held) return stream.offset;
  return (sound.context.currentTime - stream.startedAt + stream.offset) % stream.duration;
}

// How far the music is ahead of the show's clock, the shorter way round the
// loop.
function offBeat(sound, demoSeconds) {
  const { duration } = sound.stream;
  let off = musicNow(sound) - (demoSeconds % duration);
  if (off > duration / 2) off -= duration;
  if (off < -duration / 2) off += duration;
  return off;
}

// When the output fell behind (a starved audio thread), the music is set
// back in step with the show's clock: a jump heard once rather than a lag
// for the rest of the show.
function keepInStep(sound, demoSeconds) {
  const { stream } = sound;
  if (!stream || stream.held || sound.context.state !== "running") return;
  if (Math.abs(offBeat(sound, demoSeconds)) <= stepTolerance) return;
  stopSource(sound, stream.source);
  playSound(sound, stream.handle, true, demoSeconds);
}

// The player's moves of the looping music (audio/audio.h: pauseSound,
// resumeSound, seekSound, soundPosition), by the sound's handle; a handle
// that is not a decoded sound does nothing. Holding stops the source and
// keeps its place; a seek starts a new source there, or only moves the place
// of a held one; a stopped music plays again from a seek.
function pauseMusic(sound, handle) {
  const decoded = soundOf(sound, handle);
  if (!decoded) return;
  const { stream } = sound;
  if (!stream) {
    sound.stream = { handle, source: null, startedAt: 0, offset: null, duration: decoded.buffer.duration, held: true };
  } else if (stream.handle === handle && !stream.held) {
    stream.offset = musicNow(sound);
    stopSource(sound, stream.source);
    stream.source = null;
    stream.held = true;
  }
}

function resumeMusic(sound, handle) {
  const { stream } = sound;
  if (!stream || !stream.held || stream.handle !== handle) return;
  if (stream.offset === null) sound.stream = null; // held nowhere: it stays stopped
  else playSound(sound, handle, true, stream.offset);
}

// Past the end is in the pass it falls in, as the loop plays on; before the
// start is the start.
function seekMusic(sound, handle, seconds) {
  const decoded = soundOf(sound, handle);
  if (!decoded) return;
  const at = seconds > 0 ? seconds % decoded.buffer.duration : 0;
  const { stream } = sound;
  if (stream && stream.held && stream.handle === handle) {
    stream.offset = at;
    return;
  }
  if (stream && stream.source) stopSource(sound, stream.source);
  playSound(sound, handle, true, at);
}

// Seconds into this sound's music, playing or held; -1 when it is stopped
// or held nowhere.
function musicPosition(sound, handle) {
  const at = sound.stream && sound.stream.handle === handle ? musicNow(sound) : null;
  return at === null ? -1 : at;
}

function stopAll(sound) {
  for (const source of sound.playing) source.stop();
  sound.playing = [];
  sound.stream = null;
}

export function createAudio() {
  const sound = newSoundState();
  return {
    start: (rate) => startContext(sound, rate),
    resume: () => (sound.context ? sound.context.resume() : Promise.resolve()),
    decode: (name, bytes) => decodeSound(sound, name, bytes),
    open(rate, music, sample, streamVolume) {
      sound.gains = { music, sample, stream: streamVolume };
      return sound.context !== null;
    },
    sampleRate: () => sound.context.sampleRate,
    find: (name) => sound.sounds.findIndex((decoded) => decoded.name === name) + 1,
    play: (handle, loop, offset) => playSound(sound, handle, loop, offset),
    keepInStep: (demoSeconds) => keepInStep(sound, demoSeconds),
    pauseMusic: (handle) => pauseMusic(sound, handle),
    resumeMusic: (handle) => resumeMusic(sound, handle),
    seekMusic: (handle, seconds) => seekMusic(sound, handle, seconds),
    musicPosition: (handle) => musicPosition(sound, handle),
    stop: () => stopAll(sound),
    position: () => musicNow(sound),
    state: () => (sound.context ? sound.context.state : "none"),
  };
}
