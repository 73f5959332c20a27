// The show's music and the audio output it plays on, opened the one way every
// host opens them.
#pragma once

#include "audio/audio.h"

extern SoundSlot musicSlot;
// Owner window for the audio layer; the back ends need none, so it stays 0.
extern unsigned long foregroundWindow;

// Opens the output, reports the device and loads "vorexwav.mp3" into
// musicSlot, with the log lines of each step. Whether the music is ready to
// play; the programs go on either way.
bool openShowAudio();
