// The arrangement: a small tracker. Each section loops its patterns on a
// sixteenth-note grid that starts again at the section's first beat, so every
// change of scene falls on a downbeat.
#include "music.h"

#include <array>
#include <cmath>
#include <functional>

#include "synth.h"
#include "timeline/scene_table.h"

const std::vector<double> musicSections = [] {
  std::vector<double> bounds;
  for (const ShowPart& part : showParts) bounds.push_back(part.start);
  bounds.push_back(musicLength);
  return bounds;
}();

namespace {

constexpr double stepLength = 60.0 / 124.0 / 4.0; // sixteenth notes at 124 beats a minute
constexpr int stepsPerBar = 16;

struct Chord {
  int bass;                 // root, low octave
  std::array<int, 3> pad;   // voicing around middle C
};

// A minor and its neighbours.
const Chord Am = {33, {57, 60, 64}};
const Chord F = {41, {53, 57, 60}};
const Chord C = {36, {55, 60, 64}};
const Chord G = {43, {55, 59, 62}};
const Chord Em = {40, {55, 59, 64}};
const Chord Dm = {38, {53, 57, 62}};
const Chord E = {40, {56, 59, 64}};

using Progression = std::array<Chord, 4>;
const Progression heroic = {Am, F, C, G};
const Progression gentle = {Am, Em, F, G};
const Progression dark = {Dm, Am, F, E};
const Progression lift = {F, G, Am, Am};

struct Note {
  int step;   // from the start of the four-bar phrase
  int length; // in steps
  int note;
};

// The theme and its answer, four bars each, over the heroic progression.
const std::vector<Note> themeA = {{0, 4, 76},  {4, 2, 74},  {6, 2, 72},  {8, 4, 74},  {12, 4, 76}, {16, 6, 72},
                                  {22, 2, 69}, {24, 4, 72}, {28, 4, 77}, {32, 4, 76}, {36, 4, 79}, {40, 2, 76},
                                  {42, 2, 74}, {44, 4, 72}, {48, 8, 74}, {56, 4, 71}, {60, 4, 74}};
const std::vector<Note> themeB = {{0, 6, 81},  {6, 2, 79},  {8, 4, 76},  {12, 4, 72}, {16, 4, 77}, {20, 4, 76},
                                  {24, 4, 72}, {28, 4, 69}, {32, 4, 67}, {36, 4, 72}, {40, 4, 76}, {44, 4, 79},
                                  {48, 4, 83}, {52, 4, 81}, {56, 8, 79}};

struct Section {
  double start, end;
  int steps() const { return static_cast<int>(std::floor((end - start) / stepLength + 1e-9)); }
  double time(int step) const { return start + step * stepLength; }
  double left(int step) const { return end - time(step); } // seconds until the section ends
};

const Chord& chordAt(const Progression& p, int step) { return p[static_cast<size_t>((step / stepsPerBar) % 4)]; }

// Calls fn for every step of the section.
void everyStep(const Section& s, const std::function<void(int)>& fn) {
  for (int step = 0; step < s.steps(); ++step) fn(step);
}

// Pads: one chord per bar, cut at the section's end.
void pads(Mix& mix, const Section& s, const Progression& p, float velocity) {
  everyStep(s, [&](int step) {
    if (step % stepsPerBar != 0) return;
    const double length = std::min(stepsPerBar * stepLength, s.left(step));
    for (int note : chordAt(p, step).pad) addPad(mix, s.time(step), length, note, velocity);
  });
}

// A melody looped over four-bar phrases.
void melody(Mix& mix, const Section& s, const std::vector<Note>& notes, int transpose, float velocity,
            bool bells = false) {
  everyStep(s, [&](int step) {
    const int inPhrase = step % (stepsPerBar * 4);
    for (const Note& n : notes) {
      if (n.step != inPhrase) continue;
      const double length = std::min(n.length * stepLength * 0.92, s.left(step));
      if (bells)
        addBell(mix, s.time(step), n.note + transpose, velocity);
      else
        addLead(mix, s.time(step), length, n.note + transpose, velocity);
    }
  });
}

enum class BassStyle { held, offbeat, pulse, acid };

void bass(Mix& mix, const Section& s, const Progression& p, BassStyle style, float velocity) {
  everyStep(s, [&](int step) {
    const int root = chordAt(p, step).bass;
    const int inBar = step % stepsPerBar;
    const double t = s.time(step);
    const double room = s.left(step);
    switch (style) {
    case BassStyle::held:
      if (inBar == 0) addBass(mix, t, std::min(stepsPerBar * stepLength * 0.95, room), root, velocity, 500.0f, 0.1f);
      break;
    case BassStyle::offbeat:
      if (inBar % 4 == 2) addBass(mix, t, std::min(stepLength * 1.6, room), root + 12, velocity, 1400.0f, 0.3f);
      break;
    case BassStyle::pulse: {
      static const int octave[stepsPerBar] = {0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 12, 0, 0, 12, 0, 12};
      if (inBar % 2 == 0 || inBar == 13 || inBar == 15)
        addBass(mix, t, std::min(stepLength * 0.8, room), root + octave[inBar], velocity, 1800.0f, 0.35f);
      break;
    }
    case BassStyle::acid: {
      static const int line[stepsPerBar] = {0, 12, 0, 0, 15, 0, 12, 7, 0, 0, 12, 0, 10, 12, 0, 19};
      static const float accent[stepsPerBar] = {1, 0.6f, 0.8f, 0.6f, 1, 0.6f, 0.8f, 0.7f, 1, 0.6f, 0.9f, 0.6f, 1, 0.7f, 0.8f, 0.9f};
      const float cutoff = 900.0f + 2600.0f * accent[inBar] * accent[inBar];
      addBass(mix, t, std::min(stepLength * 0.7, room), root + 12 + line[inBar], velocity * accent[inBar], cutoff, 0.8f);
      break;
    }
    }
  });
}

// Sixteenth-note arpeggio through the chord, two octaves.
void arpeggio(Mix& mix, const Section& s, const Progression& p, int everyNth, float velocity) {
  everyStep(s, [&](int step) {
    if (step % everyNth != 0) return;
    const Chord& c = chordAt(p, step);
    static const int order[8] = {0, 1, 2, 4, 5, 4, 2, 1};
    const int k = order[(step / everyNth) % 8];
    const int note = c.pad[static_cast<size_t>(k % 3)] + 12 * (k / 3) + 12;
    addPluck(mix, s.time(step), stepLength * everyNth, note, velocity, (step / everyNth) % 2 == 0 ? -0.5f : 0.5f);
  });
}

enum class Beat { sparse, four, broken, build };

void drums(Mix& mix, const Section& s, Beat beat, float velocity) {
  everyStep(s, [&](int step) {
    const int inBar = step % stepsPerBar;
    const double t = s.time(step);
    switch (beat) {
    case Beat::sparse:
      if (inBar == 0 || inBar == 10) addKick(mix, t, velocity * 0.8f);
      if (inBar % 4 == 2) addHat(mix, t, velocity * 0.6f, false);
      if (inBar == 8) addClap(mix, t, velocity * 0.5f);
      break;
    case Beat::four:
      if (inBar % 4 == 0) addKick(mix, t, velocity);
      if (inBar == 4 || inBar == 12) addClap(mix, t, velocity * 0.8f);
      if (inBar == 12) addSnare(mix, t, velocity * 0.5f);
      if (inBar % 4 == 2) addHat(mix, t, velocity * 0.9f, true);
      else addHat(mix, t, velocity * (inBar % 2 == 0 ? 0.5f : 0.35f), false);
      break;
    case Beat::broken:
      if (inBar == 0 || inBar == 6 || inBar == 10) addKick(mix, t, velocity);
      if (inBar == 4 || inBar == 12) addSnare(mix, t, velocity);
      if (inBar == 15) addSnare(mix, t, velocity * 0.35f);
      addHat(mix, t, velocity * (inBar % 4 == 2 ? 0.7f : 0.35f), false);
      break;
    case Beat::build: {
      // quarter kicks, a snare roll that doubles its pace every two bars
      if (inBar % 4 == 0) addKick(mix, t, velocity);
      const int bar = step / stepsPerBar;
      const int every = bar < 1 ? 4 : (bar < 2 ? 2 : 1);
      if (step % every == 0) addSnare(mix, t, velocity * (0.35f + 0.6f * static_cast<float>(step) / s.steps()));
      break;
    }
    }
  });
}

// A fill in the last beat before the section ends, and a crash to open it.
void transition(Mix& mix, const Section& s, bool crash, bool fill) {
  if (crash) addCrash(mix, s.start, 1.0f);
  if (!fill) return;
  const int last = s.steps();
  for (int k = 4; k >= 1; --k) addSnare(mix, s.time(last - k), 0.45f + 0.1f * (4 - k));
}

// 0: the cloud field. Pads swell, bells spell out the theme.
void openingClouds(Mix& mix, const Section& s) {
  pads(mix, s, heroic, 0.9f);
  melody(mix, {s.start + stepLength * 16, s.end}, themeA, -12, 0.5f, true);
  addBass(mix, 0.0, 13.0, 33, 0.5f, 300.0f, 0.0f);
  addRiser(mix, s.end - 3.0, 3.0, 0.6f);
}

// 1: the greeting words. A gentle bounce.
void greetingWords(Mix& mix, const Section& s) {
  pads(mix, s, gentle, 0.8f);
  drums(mix, s, Beat::sparse, 0.8f);
  bass(mix, s, gentle, BassStyle::offbeat, 0.8f);
  arpeggio(mix, {s.start + 8 * stepsPerBar * stepLength, s.end}, gentle, 2, 0.7f);
  transition(mix, s, true, true);
}

// 2: the group's logo and the fountain. The beat comes in.
void fountain(Mix& mix, const Section& s) {
  pads(mix, s, heroic, 0.7f);
  drums(mix, s, Beat::four, 1.0f);
  bass(mix, s, heroic, BassStyle::pulse, 0.9f);
  arpeggio(mix, s, heroic, 1, 0.6f);
  transition(mix, s, true, true);
}

// 3: the title and the first models. The theme.
void titleModels(Mix& mix, const Section& s) {
  pads(mix, s, heroic, 0.7f);
  drums(mix, s, Beat::four, 1.0f);
  bass(mix, s, heroic, BassStyle::pulse, 0.9f);
  melody(mix, s, themeA, 0, 0.9f);
  transition(mix, s, true, false);
}

// 4: the sprite swarm. Broken beat, darker chords.
void spriteSwarm(Mix& mix, const Section& s) {
  pads(mix, s, dark, 0.6f);
  drums(mix, s, Beat::broken, 0.95f);
  bass(mix, s, dark, BassStyle::offbeat, 0.9f);
  arpeggio(mix, s, dark, 1, 0.7f);
  transition(mix, s, true, true);
}

// 5: the upside-down fountain. A breakdown with bells.
void upsideDownFountain(Mix& mix, const Section& s) {
  pads(mix, s, gentle, 1.0f);
  bass(mix, s, gentle, BassStyle::held, 0.7f);
  melody(mix, s, themeB, -12, 0.6f, true);
  addRiser(mix, s.end - 4.0, 4.0, 0.8f);
}

// 6: greetings. The answer to the theme, full beat.
void greetings(Mix& mix, const Section& s) {
  pads(mix, s, heroic, 0.7f);
  drums(mix, s, Beat::four, 1.0f);
  bass(mix, s, heroic, BassStyle::pulse, 0.9f);
  melody(mix, s, themeB, 0, 0.85f);
  arpeggio(mix, s, heroic, 2, 0.45f);
  transition(mix, s, true, false);
}

// 7: wire frames over the sunset. A build.
void wireSunset(Mix& mix, const Section& s) {
  pads(mix, s, lift, 0.7f);
  drums(mix, s, Beat::build, 0.9f);
  bass(mix, s, lift, BassStyle::offbeat, 0.8f);
  addRiser(mix, s.start, s.end - s.start, 1.0f);
  transition(mix, s, true, false);
}

// 8: the plasma. The drop: acid bass.
void plasmaDrop(Mix& mix, const Section& s) {
  pads(mix, s, heroic, 0.55f);
  drums(mix, s, Beat::four, 1.0f);
  bass(mix, s, heroic, BassStyle::acid, 0.9f);
  melody(mix, s, themeA, 12, 0.55f);
  transition(mix, s, true, false);
}

// 9: the plasma with models.
void plasmaModels(Mix& mix, const Section& s) {
  pads(mix, s, heroic, 0.55f);
  drums(mix, s, Beat::four, 1.0f);
  bass(mix, s, heroic, BassStyle::acid, 0.9f);
  arpeggio(mix, s, heroic, 1, 0.5f);
  melody(mix, s, themeB, 0, 0.8f);
  transition(mix, s, true, true);
}

// 10: the lone wire frame. Minimal and dark; the clap joins halfway.
void loneWireFrame(Mix& mix, const Section& s) {
  pads(mix, s, dark, 0.8f);
  const Section first = {s.start, s.start + 10.0};
  const Section second = {s.start + 10.0, s.end};
  drums(mix, first, Beat::sparse, 1.0f);
  drums(mix, second, Beat::four, 0.9f);
  bass(mix, s, dark, BassStyle::pulse, 0.8f);
  melody(mix, second, themeA, -12, 0.45f, true);
  transition(mix, s, true, true);
}

// 11: wire frames and the twister. Everything together.
void wireTwister(Mix& mix, const Section& s) {
  pads(mix, s, heroic, 0.7f);
  drums(mix, s, Beat::four, 1.0f);
  bass(mix, s, heroic, BassStyle::pulse, 0.9f);
  arpeggio(mix, s, heroic, 1, 0.5f);
  melody(mix, s, themeA, 0, 0.9f);
  transition(mix, s, true, false);
}

// 12: the swarm again.
void swarmAgain(Mix& mix, const Section& s) {
  pads(mix, s, gentle, 0.6f);
  drums(mix, s, Beat::broken, 1.0f);
  bass(mix, s, gentle, BassStyle::acid, 0.8f);
  arpeggio(mix, s, gentle, 1, 0.65f);
  melody(mix, s, themeB, 12, 0.45f, true);
  transition(mix, s, true, true);
}

// 13: the closing screen with both fountains. The last chorus.
void closingChorus(Mix& mix, const Section& s) {
  pads(mix, s, heroic, 0.8f);
  drums(mix, s, Beat::four, 1.0f);
  bass(mix, s, heroic, BassStyle::pulse, 0.9f);
  arpeggio(mix, s, heroic, 2, 0.5f);
  melody(mix, s, themeA, 0, 1.0f);
  transition(mix, s, true, false);
}

// 14: the last chord rings out with the show.
void lastChord(Mix& mix, const Section& s) {
  addCrash(mix, s.start, 1.0f);
  addKick(mix, s.start, 1.0f);
  const double hold = s.end - s.start - 1.0;
  for (int note : Am.pad) addPad(mix, s.start, hold, note, 1.2f);
  addBass(mix, s.start, hold, Am.bass, 0.9f, 600.0f, 0.1f);
  addLead(mix, s.start, hold * 0.8, 81, 0.7f);
  addBell(mix, s.start, 69, 0.8f);
  addBell(mix, s.start + 0.5, 76, 0.6f);
  addBell(mix, s.start + 1.0, 81, 0.5f);
}

// The sections in the order they are played, one for each part of the show.
using SectionScore = void (*)(Mix&, const Section&);
const std::array<SectionScore, showPartCount> arrangement = {
    openingClouds, greetingWords, fountain,   titleModels, spriteSwarm,   upsideDownFountain, greetings, wireSunset,
    plasmaDrop,    plasmaModels,  loneWireFrame, wireTwister, swarmAgain, closingChorus,      lastChord};

} // namespace

std::vector<std::int16_t> renderMusic() {
  Mix mix(musicLength);
  for (size_t i = 0; i + 1 < musicSections.size() && i < arrangement.size(); ++i) {
    arrangement[i](mix, {musicSections[i], musicSections[i + 1]});
  }
  return master(mix);
}
