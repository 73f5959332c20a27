// The audio layer's log, shared by its back ends (the desktop's SDL_mixer
// and the web page's Web Audio): the same texts whatever plays the sound.
#pragma once

#include "audio/audio.h"

// The device report after the device lines: the record's fields.
void printDeviceReport(const AudioDeviceInfo& info);

// The start of loadSound: prints "Adding [path]..." and picks the loader by
// the extension (from the first '.', compared byte for byte), printing its
// label. False when the load ends here: no extension (its error printed, the
// slot emptied) or an unknown one (the line left open, the slot as it was).
// Otherwise the slot gets the kind and handle 0, for the loader to fill.
bool beginSoundLoad(const char* path, SoundSlot& slot);
