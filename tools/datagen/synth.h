// A small synthesiser: each instrument renders one note straight into the
// mix buses; master() adds the echo, the reverb and the kick's ducking and
// gives 16-bit stereo. Everything is computed, nothing is sampled.
#pragma once

#include <cstdint>
#include <vector>

constexpr int sampleRate = 44100;

struct Mix {
  int length = 0;                  // samples per channel
  std::vector<float> dryL, dryR;   // drums and leads
  std::vector<float> padL, padR;   // pads and bass, ducked by the kick
  std::vector<float> reverbSend;   // mono sends
  std::vector<float> echoSend;
  std::vector<float> duck;         // 0..1, how much the kick pushes the pad bus down

  explicit Mix(double seconds);
};

double midiFrequency(double note);

void addKick(Mix& mix, double time, float velocity);
void addSnare(Mix& mix, double time, float velocity);
void addClap(Mix& mix, double time, float velocity);
void addHat(Mix& mix, double time, float velocity, bool open);
void addCrash(Mix& mix, double time, float velocity);
// cutoff: filter frequency in Hz at the note's start, falling back to a third of it.
void addBass(Mix& mix, double time, double duration, int note, float velocity, float cutoff, float resonance);
void addLead(Mix& mix, double time, double duration, int note, float velocity);
void addPad(Mix& mix, double time, double duration, int note, float velocity);
void addPluck(Mix& mix, double time, double duration, int note, float velocity, float pan);
void addBell(Mix& mix, double time, int note, float velocity);
void addRiser(Mix& mix, double time, double duration, float velocity);

// Mixes the buses down to interleaved 16-bit stereo, peak-normalised, with
// a short fade at the very end.
std::vector<std::int16_t> master(Mix& mix);
