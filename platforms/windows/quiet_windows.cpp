// On Windows SDL plays through WASAPI or DirectSound, which report nothing on
// standard error, and SDL_mixer decodes MP3 with its built-in decoder
// (dr_mp3), which is quiet: there is nothing to silence.
#include "core/platform.h"

void quietOutputLibrary() {}
