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

// The music follows the player: demo time t is music position t.
void pauseShowMusic();                 // holds it where it is
void resumeShowMusic();                // plays on from where it is held
// Puts the music at `seconds` (from its start), keeping it held or playing; a
// music that had played to its end (or stopped) plays again from there unless held.
void seekShowMusic(double seconds);
// Where the music is now, in seconds from its start; negative when there is no music or the back end cannot tell.
double showMusicPosition();
