/*
 * Writes the audio layer's console text: the device record's fields, and the opening of each sound
 * load, which picks the sound kind from the path's extension.
 */
#include "audio/audio_text.h"

#include <cstdio>
#include <cstring>

namespace {

bool isModuleExtension(const char* extension) {
  // The match is exact and case-sensitive, so ".IT" or ".Xm" are not taken as modules.
  static const char* const modules[] = {".it", ".xm", ".mod", ".mtm", ".s3m", ".mo3"};
  for (const char* module : modules)
    if (std::strcmp(extension, module) == 0) return true;
  return false;
}

} // namespace

void printDeviceReport(const AudioDeviceInfo& info) {
  std::printf("Current Audio Device:\n");
  std::printf("\t\tRAM: %i, %i free\n", static_cast<int>(info.totalMemory), static_cast<int>(info.freeMemory));
  std::printf("\t\tSample slots: %i standard, %i 3d\n", static_cast<int>(info.freeSampleSlots),
              static_cast<int>(info.free3dSampleSlots));
  std::printf("\t\tSample rate: %i -> %i\n", static_cast<int>(info.minRate), static_cast<int>(info.maxRate));
  std::printf("\t\tDirectSound: v%i\n---------------\n", static_cast<int>(info.directSoundVersion));
}

bool beginSoundLoad(const char* path, SoundSlot& slot) {
  std::printf("Adding [%s]...", path);
  // The extension starts at the first '.', not the last. "./music.mp3" yields "./music.mp3" and
  // "a.b.wav" yields ".b.wav"; neither matches a known kind, so the load ends as unknown.
  const char* extension = std::strchr(path, '.');
  if (extension == nullptr) {
    std::printf("ERROR (problem with extension)\n");
    // The slot is emptied only in this case, so a later playSound on it finds soundNone.
    slot = SoundSlot{};
    return false;
  }
  SoundKind kind;
  if (isModuleExtension(extension)) {
    std::printf("(Module)..");
    kind = soundModule;
  } else if (std::strcmp(extension, ".mp3") == 0) {
    std::printf("(MP3 Stream)..");
    kind = soundStream;
  } else if (std::strcmp(extension, ".wav") == 0) {
    std::printf("(WAV Sample)..");
    kind = soundSample;
  } else {
    return false;
  }
  // A failed load keeps the kind with handle 0, which plays as nothing.
  slot.kind = kind;
  slot.handle = 0;
  return true;
}
