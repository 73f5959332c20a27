/*
 * Renders a track offline into interleaved stereo 16-bit samples. Each add call writes one note or
 * hit, from its start time, into the shared Mix buffers: dry sound, a pad bus, reverb and echo
 * sends, and a duck level that only kicks raise. Calls accumulate (the duck level by maximum), so
 * notes may overlap and come in any order. master must run last: it feeds the sends through a
 * comb-and-all-pass reverb and a ping-pong echo, ducks the pad bus, then sums, saturates,
 * normalises to the loudest sample and fades the end.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr float twoPi = 6.2831853f;

// Sine from a table: the synthesis runs during the build and must be quick.
struct SineTable {
  static constexpr int size = 4096;
  // v holds size + 1 entries, the last being sin(2 pi), so interpolation at i = size - 1 can still
  // read v[i + 1].
  float v[size + 1];
  SineTable() {
    for (int i = 0; i <= size; ++i) v[i] = static_cast<float>(std::sin(2.0 * pi * i / size));
  }
  float operator()(float phase) const { // phase in turns, any value
    // Wraps phase into one turn, then interpolates between neighbouring entries. Phase 0.25 gives
    // x = 1024 and v[1024] = sin(pi/2) = 1.
    phase -= std::floor(phase);
    const float x = phase * size;
    const int i = static_cast<int>(x);
    return v[i] + (v[i + 1] - v[i]) * (x - i);
  }
};
// One table, built at static initialisation and read by every oscillator below.
const SineTable sine;

// Fixed-seed noise: each note seeds its own from its start time.
struct Noise {
  std::uint32_t state;
  // Multiplies and offsets the seed. Unsigned arithmetic here and in each step wraps modulo 2^32.
  explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  float operator()() {
    // This is a linear congruential step. Reading the state as signed and dividing by 2^31 gives a
    // value in [-1, 1), and the same seed always repeats the same sequence.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<std::int32_t>(state)) / 2147483648.0f;
  }
};

// Band-limited step correction for the saw and square oscillators.
float polyBlep(float t, float dt) {
  // t is the phase in [0, 1) and dt the increment per sample. Within one sample after the wrap
  // this returns a quadratic rising from -1 to 0, and within one sample before the wrap a
  // quadratic rising from 0 to 1. Elsewhere it returns 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

struct Saw {
  float phase = 0.0f;
  float operator()(float increment) {
    phase += increment;
    if (phase >= 1.0f) phase -= 1.0f;
    // The raw ramp jumps from +1 to -1 at the wrap. Subtracting polyBlep brings both sides towards
    // 0 (just before: 1 - 1; just after: -1 - (-1)), spreading the step over two samples.
    return 2.0f * phase - 1.0f - polyBlep(phase, increment);
  }
};

struct Pulse {
  float phase = 0.0f;
  float operator()(float increment, float width) {
    phase += increment;
    if (phase >= 1.0f) phase -= 1.0f;
    // A +1/-1 square. The rising edge at phase 0 gets +polyBlep, and the falling edge at width
    // gets -polyBlep through a phase shifted to start there.
    float v = phase < width ? 1.0f : -1.0f;
    v += polyBlep(phase, increment);
    float shifted = phase - width;
    if (shifted < 0.0f) shifted += 1.0f;
    v -= polyBlep(shifted, increment);
    return v;
  }
};

// Zero-delay-feedback state-variable filter.
struct Filter {
  float ic1 = 0.0f, ic2 = 0.0f;
  float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f;
  void set(float cutoff, float resonance) { // resonance 0..1
    // g = tan(pi fc / fs) is the prewarped integrator gain. k is the damping: 2 at resonance 0 and
    // 0.1 at resonance 1. Clamping to 0.45 of the sample rate keeps the tan argument under pi/2,
    // so g stays finite.
    cutoff = std::clamp(cutoff, 20.0f, sampleRate * 0.45f);
    const float g = static_cast<float>(std::tan(pi * cutoff / sampleRate));
    k = 2.0f - 1.9f * resonance;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  // returns low-pass; band-pass in `band`
  float operator()(float in, float& band) {
    // Solves both integrators for the current sample in closed form, then advances their states
    // ic1 and ic2. set leaves these states alone, so callers can move the cutoff every 16 samples
    // without resetting the filter.
    const float v3 = in - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    band = v1;
    return v2;
  }
};

// Rounds to the nearest sample rather than truncating.
int sampleAt(double time) { return static_cast<int>(std::lround(time * sampleRate)); }

// Milliseconds times 31, plus a per-instrument salt. A snare at 1.5 s seeds 46502 while a kick at
// the same moment seeds 46501, so hits together get different noise.
std::uint32_t seedOf(double time, int salt) { return static_cast<std::uint32_t>(std::lround(time * 1000.0)) * 31u + static_cast<std::uint32_t>(salt); }

void panGains(float pan, float& left, float& right) { // pan -1..1, equal power
  // Maps pan -1..1 to an angle 0..pi/2, so left^2 + right^2 = 1. Pan 0 gives 0.707 on each side;
  // pan -1 gives left 1, right 0.
  const float a = (pan + 1.0f) * 0.25f * static_cast<float>(pi);
  left = std::cos(a);
  right = std::sin(a);
}

// Linear attack, then hold, then linear release after `duration`.
float gate(float t, float attack, float duration, float release) {
  // Example with attack 0.01, duration 0.5 and release 0.15: t = 0.005 gives 0.5, t = 0.575 gives
  // 0.5, and t >= 0.65 gives 0.
  if (t < attack) return t / attack;
  if (t < duration) return 1.0f;
  return std::max(0.0f, 1.0f - (t - duration) / release);
}

} // namespace

// length truncates seconds times sampleRate, and all seven buffers are sized from it. Members
// initialise in declaration order, so length must be declared before the buffers in Mix.
Mix::Mix(double seconds)
    : length(static_cast<int>(seconds * sampleRate)), dryL(length), dryR(length), padL(length), padR(length),
      reverbSend(length), echoSend(length), duck(length) {}

// Note 69 is 440 Hz, 81 is 880 Hz and 57 is 220 Hz. Fractional notes are allowed.
double midiFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void addKick(Mix& mix, double time, float velocity) {
  const int start = sampleAt(time);
  // Each add call clips its length to the space left in the mix. A start at or past the end gives
  // n <= 0, and nothing is written.
  const int n = std::min(mix.length - start, sampleAt(0.5));
  Noise noise(seedOf(time, 1));
  float phase = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // Pitch falls from 166 Hz towards 46 Hz. Phase accumulates the changing frequency, so the
    // sweep stays continuous.
    const float f = 46.0f + 120.0f * std::exp(-t * 30.0f);
    phase += f / sampleRate;
    // Level ramps up over the first 0.5 ms. The noise click dies within a few milliseconds.
    const float amp = std::min(1.0f, t * 2000.0f) * std::exp(-t * 7.0f);
    const float v = 0.75f * velocity * (sine(phase) * amp + noise() * 0.25f * std::exp(-t * 350.0f));
    mix.dryL[start + i] += v;
    mix.dryR[start + i] += v;
    // The duck level takes the maximum, not the sum, so overlapping kicks do not pile up. master
    // smooths it and lowers only the pad bus with it.
    mix.duck[start + i] = std::max(mix.duck[start + i], velocity * std::exp(-t * 7.0f));
  }
}

void addSnare(Mix& mix, double time, float velocity) {
  const int start = sampleAt(time);
  const int n = std::min(mix.length - start, sampleAt(0.3));
  Noise noise(seedOf(time, 2));
  Filter f;
  f.set(5200.0f, 0.2f);
  float band = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // sine takes turns, so sine(190 t) is a 190 Hz tone. Two decaying tones make the body.
    const float tone = sine(190.0f * t) * std::exp(-t * 28.0f) * 0.55f + sine(330.0f * t) * std::exp(-t * 40.0f) * 0.2f;
    const float x = noise();
    // Only the band-pass output is used; the low-pass return value is discarded.
    f(x, band);
    const float hiss = (x * 0.35f + band * 0.9f) * std::exp(-t * 15.0f);
    const float v = velocity * 0.55f * (tone + hiss);
    // The left gain of 0.95 places the snare slightly right.
    mix.dryL[start + i] += v * 0.95f;
    mix.dryR[start + i] += v;
    mix.reverbSend[start + i] += v * 0.18f;
  }
}

void addClap(Mix& mix, double time, float velocity) {
  const int start = sampleAt(time);
  const int n = std::min(mix.length - start, sampleAt(0.35));
  Noise noise(seedOf(time, 3));
  Filter f;
  f.set(1300.0f, 0.45f);
  float band = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    float env;
    // For the first 30 ms the fast decay restarts every 10 ms, giving three bursts. After that a
    // single tail decays.
    if (t < 0.03f) {
      const float burst = std::fmod(t, 0.01f);
      env = std::exp(-burst * 300.0f);
    } else {
      env = std::exp(-(t - 0.03f) * 18.0f);
    }
    f(noise(), band);
    const float v = velocity * 0.9f * band * env;
    mix.dryL[start + i] += v;
    mix.dryR[start + i] += v * 0.9f;
    mix.reverbSend[start + i] += v * 0.35f;
  }
}

void addHat(Mix& mix, double time, float velocity, bool open) {
  const int start = sampleAt(time);
  const int n = std::min(mix.length - start, sampleAt(open ? 0.4 : 0.09));
  Noise noise(seedOf(time, open ? 5 : 4));
  float previous = 0.0f, previous2 = 0.0f;
  // Open hats last 0.4 s and decay at 9 per second; closed hats last 0.09 s and decay at 60. The
  // salts 5 and 4 keep the two kinds from sharing noise.
  const float decay = open ? 9.0f : 60.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    const float x = noise();
    const float high = x - 2.0f * previous + previous2; // second difference: a steep high-pass
    previous2 = previous;
    previous = x;
    const float v = velocity * 0.12f * high * std::exp(-t * decay);
    mix.dryL[start + i] += v * 0.8f;
    mix.dryR[start + i] += v;
  }
}

void addCrash(Mix& mix, double time, float velocity) {
  const int start = sampleAt(time);
  const int n = std::min(mix.length - start, sampleAt(2.6));
  Noise left(seedOf(time, 6)), right(seedOf(time, 7));
  float pl = 0.0f, pr = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // Two independent noise streams, each high-passed by a first difference. The envelope reaches
    // full level after 2 ms, and the reverb hears only the left stream.
    const float xl = left(), xr = right();
    const float env = velocity * 0.16f * std::min(1.0f, t * 500.0f) * std::exp(-t * 1.8f);
    mix.dryL[start + i] += (xl - pl) * env;
    mix.dryR[start + i] += (xr - pr) * env;
    mix.reverbSend[start + i] += (xl - pl) * env * 0.2f;
    pl = xl;
    pr = xr;
  }
}

void addBass(Mix& mix, double time, double duration, int note, float velocity, float cutoff, float resonance) {
  const int start = sampleAt(time);
  const float release = 0.04f;
  const int n = std::min(mix.length - start, sampleAt(duration + release));
  const float increment = static_cast<float>(midiFrequency(note)) / sampleRate;
  Saw saw;
  float subPhase = 0.0f;
  Filter f;
  float band = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // The filter starts at cutoff and settles to a third of it. set runs only every 16 samples
    // because it calls tan.
    if (i % 16 == 0) f.set(cutoff * (0.33f + 0.67f * std::exp(-t * 9.0f)), resonance);
    subPhase += increment;
    // A saw and a sine at the same pitch. subPhase grows without bound in turns, and sine wraps
    // it.
    const float raw = saw(increment) * 0.6f + sine(subPhase) * 0.7f;
    const float v = velocity * 0.5f * f(raw, band) * gate(t, 0.003f, static_cast<float>(duration), release);
    // Written to the pad bus, so master ducks the bass together with the pads.
    mix.padL[start + i] += v;
    mix.padR[start + i] += v;
  }
}

void addLead(Mix& mix, double time, double duration, int note, float velocity) {
  const int start = sampleAt(time);
  const float release = 0.15f;
  const int n = std::min(mix.length - start, sampleAt(duration + release));
  const float base = static_cast<float>(midiFrequency(note));
  Saw a, b;
  b.phase = 0.37f;
  Pulse low;
  Filter f;
  float band = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // Vibrato waits 0.2 s, fades in over a third of a second, then swings +/-0.6% at 5.5 Hz.
    const float vibrato = t > 0.2f ? 0.006f * std::min(1.0f, (t - 0.2f) * 3.0f) * sine(5.5f * t) : 0.0f;
    const float inc = base * (1.0f + vibrato) / sampleRate;
    if (i % 16 == 0) f.set(1800.0f + 2600.0f * std::exp(-t * 6.0f), 0.25f);
    // Two saws, 0.4% sharp and 0.4% flat, start at different phases, plus a square an octave down.
    const float raw = a(inc * 1.004f) * 0.5f + b(inc * 0.996f) * 0.5f + low(inc * 0.5f, 0.5f) * 0.25f;
    // Level falls from 1 towards a 0.72 sustain.
    const float decay = 0.72f + 0.28f * std::exp(-t * 7.0f);
    const float v = velocity * 0.30f * f(raw, band) * decay * gate(t, 0.01f, static_cast<float>(duration), release);
    mix.dryL[start + i] += v;
    mix.dryR[start + i] += v;
    mix.echoSend[start + i] += v * 0.35f;
    mix.reverbSend[start + i] += v * 0.25f;
  }
}

void addPad(Mix& mix, double time, double duration, int note, float velocity) {
  const int start = sampleAt(time);
  const float release = 0.9f;
  const int n = std::min(mix.length - start, sampleAt(duration + release));
  const float base = static_cast<float>(midiFrequency(note)) / sampleRate;
  Saw s1, s2, s3;
  s1.phase = 0.11f;
  s2.phase = 0.53f;
  s3.phase = 0.79f;
  float l1 = 0.0f, l2 = 0.0f, r1 = 0.0f, r2 = 0.0f;
  // One-pole coefficient for about 1500 Hz. Each side runs two of these poles in series.
  const float smooth = 1.0f - std::exp(-twoPi * 1500.0f / sampleRate);
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // The wobble divides the third saw's rate where it multiplies the first's, so the two drift in
    // opposite directions. note times 0.1 offsets the wobble per note.
    const float wobble = 1.0f + 0.0015f * sine(0.3f * t + note * 0.1f);
    const float x1 = s1(base * 0.994f * wobble), x2 = s2(base), x3 = s3(base * 1.006f / wobble);
    // The middle saw is shared by both sides; each outer saw goes to one side.
    const float left = x1 + 0.6f * x2, right = x3 + 0.6f * x2;
    l1 += (left - l1) * smooth;
    l2 += (l1 - l2) * smooth;
    r1 += (right - r1) * smooth;
    r2 += (r1 - r2) * smooth;
    // Gate with a 0.7 s attack and a 0.9 s release.
    const float env = velocity * 0.085f * gate(t, 0.7f, static_cast<float>(duration), release);
    mix.padL[start + i] += l2 * env;
    mix.padR[start + i] += r2 * env;
    mix.reverbSend[start + i] += (l2 + r2) * env * 0.25f;
  }
}

void addPluck(Mix& mix, double time, double duration, int note, float velocity, float pan) {
  const int start = sampleAt(time);
  // Lasts duration + 0.2 s, but never more than 0.6 s.
  const int n = std::min(mix.length - start, sampleAt(std::min(duration + 0.2, 0.6)));
  const float inc = static_cast<float>(midiFrequency(note)) / sampleRate;
  Pulse p;
  Filter f;
  float band = 0.0f;
  float gl, gr;
  panGains(pan, gl, gr);
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    if (i % 16 == 0) f.set(700.0f + 4200.0f * std::exp(-t * 16.0f), 0.35f);
    // A width-0.3 pulse through a filter sweeping from 4900 Hz down to 700 Hz, with a 2.5 ms
    // attack and then exponential decay.
    const float v = velocity * 0.18f * f(p(inc, 0.3f), band) * std::min(1.0f, t * 400.0f) * std::exp(-t * 8.0f);
    mix.dryL[start + i] += v * gl;
    mix.dryR[start + i] += v * gr;
    mix.echoSend[start + i] += v * 0.3f;
    mix.reverbSend[start + i] += v * 0.15f;
  }
}

void addBell(Mix& mix, double time, int note, float velocity) {
  const int start = sampleAt(time);
  const int n = std::min(mix.length - start, sampleAt(2.5));
  const float f = static_cast<float>(midiFrequency(note));
  float carrier = 0.0f, modulator = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // Two-operator FM with the modulator at 3.5 times the carrier. The index falls from 2.8
    // towards 0.3, and dividing by 2 pi converts the radian offset into the turns sine expects.
    modulator += f * 3.5f / sampleRate;
    const float index = 2.5f * std::exp(-t * 4.0f) + 0.3f;
    carrier += f / sampleRate;
    const float v = velocity * 0.18f * sine(carrier + index * sine(modulator) / twoPi) * std::min(1.0f, t * 500.0f) *
                    std::exp(-t * 2.2f);
    mix.dryL[start + i] += v * 0.85f;
    mix.dryR[start + i] += v;
    mix.echoSend[start + i] += v * 0.3f;
    mix.reverbSend[start + i] += v * 0.4f;
  }
}

void addRiser(Mix& mix, double time, double duration, float velocity) {
  const int start = sampleAt(time);
  const int n = std::min(mix.length - start, sampleAt(duration));
  Noise noise(seedOf(time, 8));
  Filter f;
  float band = 0.0f;
  for (int i = 0; i < n; ++i) {
    // u runs from 0 to 1 over the clipped length, so a riser cut off by the end of the mix sweeps
    // faster. Cutoff climbs from 300 Hz to 6000 Hz exponentially, and the level rises as u^2.
    const float u = static_cast<float>(i) / n;
    if (i % 16 == 0) f.set(300.0f * std::pow(20.0f, u), 0.6f);
    f(noise(), band);
    const float v = velocity * 0.35f * band * u * u;
    mix.dryL[start + i] += v;
    mix.dryR[start + i] += v;
    mix.reverbSend[start + i] += v * 0.3f;
  }
}

namespace {

struct Comb {
  std::vector<float> line;
  int at = 0;
  float store = 0.0f;
  explicit Comb(int length) : line(static_cast<size_t>(length)) {}
  // Returns the sample written one line length ago. The feedback passes through a one-pole
  // low-pass held in store, so damp takes highs out of each repeat.
  float operator()(float in, float feedback, float damp) {
    const float out = line[static_cast<size_t>(at)];
    store = out * (1.0f - damp) + store * damp;
    line[static_cast<size_t>(at)] = in + store * feedback;
    if (++at == static_cast<int>(line.size())) at = 0;
    return out;
  }
};

struct Allpass {
  std::vector<float> line;
  int at = 0;
  explicit Allpass(int length) : line(static_cast<size_t>(length)) {}
  // Fixed feedback of 0.5; the output is the delayed sample minus the input.
  float operator()(float in) {
    const float delayed = line[static_cast<size_t>(at)];
    const float out = delayed - in;
    line[static_cast<size_t>(at)] = in + delayed * 0.5f;
    if (++at == static_cast<int>(line.size())) at = 0;
    return out;
  }
};

} // namespace

std::vector<std::int16_t> master(Mix& mix) {
  const int n = mix.length;
  // Reverb: four damped combs and two all-passes per side.
  Comb combsL[] = {Comb(1309), Comb(1637), Comb(1811), Comb(1927)};
  // Each right-side length is 23 samples longer than its left-side partner, so the same mono send
  // decays differently on each side.
  Comb combsR[] = {Comb(1332), Comb(1660), Comb(1834), Comb(1950)};
  Allpass apL1(225), apL2(556), apR1(248), apR2(579);
  // Ping-pong echo, a dotted eighth at 124 beats a minute.
  const int echoLength = static_cast<int>(0.75 * 60.0 / 124.0 * sampleRate);
  std::vector<float> echoL(static_cast<size_t>(echoLength)), echoR(static_cast<size_t>(echoLength));
  int echoAt = 0;
  float echoLow = 0.0f;

  std::vector<float> outL(static_cast<size_t>(n)), outR(static_cast<size_t>(n));
  float duckSmooth = 0.0f;
  for (int i = 0; i < n; ++i) {
    // The send is halved before the combs. Each comb feeds back 0.8 of its damped output and damps
    // at 0.3.
    const float rin = mix.reverbSend[i] * 0.5f;
    float rl = 0.0f, rr = 0.0f;
    for (Comb& c : combsL) rl += c(rin, 0.80f, 0.3f);
    for (Comb& c : combsR) rr += c(rin, 0.80f, 0.3f);
    rl = apL2(apL1(rl));
    rr = apR2(apR1(rr));

    // The left line takes the echo send plus 0.45 of the right output, smoothed by a one-pole at
    // 0.5. The right line takes 0.8 of the left output, so repeats alternate left then right, each
    // round trip scaled by 0.36 before smoothing.
    const float el = echoL[static_cast<size_t>(echoAt)], er = echoR[static_cast<size_t>(echoAt)];
    echoLow += (mix.echoSend[i] + er * 0.45f - echoLow) * 0.5f;
    echoL[static_cast<size_t>(echoAt)] = echoLow;
    echoR[static_cast<size_t>(echoAt)] = el * 0.8f;
    if (++echoAt == echoLength) echoAt = 0;

    // The duck level is smoothed at 0.01 per sample. keep falls from 1 to 0.5 once it reaches 1,
    // and it scales only the pad bus.
    duckSmooth += (mix.duck[i] - duckSmooth) * 0.01f;
    const float keep = 1.0f - 0.5f * std::min(1.0f, duckSmooth);
    outL[static_cast<size_t>(i)] = mix.dryL[i] + mix.padL[i] * keep + rl * 0.6f + el * 0.7f;
    outR[static_cast<size_t>(i)] = mix.dryR[i] + mix.padR[i] * keep + rr * 0.6f + er * 0.7f;
  }
  // Gentle saturation, then the peak to just under full scale.
  float peak = 1e-6f;
  // peak starts at 1e-6, so a silent mix divides by a tiny value instead of zero.
  for (int i = 0; i < n; ++i) peak = std::max({peak, std::fabs(outL[static_cast<size_t>(i)]), std::fabs(outR[static_cast<size_t>(i)])});
  const float drive = 1.6f;
  // norm = 0.93 / tanh(1.6), about 1.009, sends the loudest sample to exactly +/-0.93. A sample at
  // half the peak becomes 1.009 x tanh(0.8), about 0.67, which lifts quieter parts.
  const float norm = 0.93f / std::tanh(drive);
  // The last third of a second fades linearly; the final sample keeps 1/fade of its level.
  const int fade = sampleRate / 3;
  std::vector<std::int16_t> pcm(static_cast<size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    const float tail = i > n - fade ? static_cast<float>(n - i) / fade : 1.0f;
    const float l = norm * std::tanh(drive * outL[static_cast<size_t>(i)] / peak) * tail;
    const float r = norm * std::tanh(drive * outR[static_cast<size_t>(i)] / peak) * tail;
    // Left and right are interleaved. Values stay within +/-0.93 x 32767, inside the int16 range.
    pcm[static_cast<size_t>(i) * 2] = static_cast<std::int16_t>(std::lround(l * 32767.0f));
    pcm[static_cast<size_t>(i) * 2 + 1] = static_cast<std::int16_t>(std::lround(r * 32767.0f));
  }
  return pcm;
}
