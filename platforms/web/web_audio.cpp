// The audio layer in a web page: the browser decodes the MP3 itself and
// plays it through Web Audio. The page's script owns the audio context (it
// may only start after the viewer's click) and decodes the music from the
// data package before that click, so start-up only looks the decoded sound
// up by its file name. The log is the desktop's, text for text.
#include "audio/audio.h"

#include <emscripten.h>

#include <cstdio>

#include "assets/data_file.h"
#include "audio/audio_text.h"
#include "platforms/web/web_audio.h"

namespace {

bool outputOpen = false;
double streamStart = 0.0;
AudioDeviceInfo deviceInfo{}; // what nothing fills stays zero in the report

// The desktop mixer's channel count, reported as its free sample slots.
constexpr int mixingChannels = 8;

bool isDataFile(const char* path) {
  std::FILE* file = openDataFile(path);
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// The page plays only the looping stream as music (browsers decode no
// modules); samples play once and are left alone.
int musicHandle(SoundSlot slot) { return outputOpen && slot.kind == soundStream ? static_cast<int>(slot.handle) : 0; }

} // namespace

bool initAudio(const AudioSettings& settings) {
  // The page's context runs at the browser's own buffering; the device flags
  // and curves have no counterpart there.
  const int opened = EM_ASM_INT({
    const audio = Module.vorexAudio;
    return audio && audio.open($0, $1 / 100, $2 / 100, $3 / 100) ? 1 : 0;
  }, settings.frequency, settings.musicVolume, settings.sampleVolume, settings.streamVolume);
  outputOpen = opened != 0;
  if (!outputOpen) {
    std::printf("---------------\nBASS Init..ERROR (no audio output)\n");
    return false;
  }
  std::printf("---------------\nBASS Init..OK!\n");
  return true;
}

void reportAudioDevice() {
  if (outputOpen) std::printf("Device 0: Web Audio\n");
  deviceInfo.size = sizeof(AudioDeviceInfo);
  if (outputOpen) {
    const int rate = EM_ASM_INT({ return Module.vorexAudio.sampleRate(); });
    deviceInfo.minRate = static_cast<std::uint32_t>(rate);
    deviceInfo.maxRate = static_cast<std::uint32_t>(rate);
    deviceInfo.freeSampleSlots = mixingChannels;
  }
  printDeviceReport(deviceInfo);
}

bool loadSound(const char* path, SoundSlot& slot, std::uint32_t flags) {
  (void)flags; // the browser's decoder takes none
  if (path == nullptr) path = "";
  if (!beginSoundLoad(path, slot)) return false;
  const SoundKind kind = slot.kind;
  // Only what the page decoded counts: browsers decode MP3 and WAV, never
  // tracker modules, and the file must be in the data set as on the desktop.
  int handle = 0;
  if (outputOpen && kind != soundModule && isDataFile(path)) {
    handle = EM_ASM_INT({ return Module.vorexAudio.find(UTF8ToString($0)); }, path);
  }
  if (handle <= 0) {
    std::printf("ERROR (could not load file)\n");
    return false;
  }
  slot.handle = static_cast<std::uint32_t>(handle);
  std::printf("OK!..\n");
  return true;
}

void playSound(SoundSlot slot) {
  const int handle = static_cast<int>(slot.handle);
  switch (slot.kind) {
  case soundNone:
    std::printf("Can't play\n");
    break;
  case soundSample:
    if (handle > 0) EM_ASM({ Module.vorexAudio.play($0, false, 0); }, handle);
    std::printf("Playing SAMPLE %i\n", handle);
    break;
  case soundModule:
    std::printf("Playing MODULE %i\n", handle);
    break;
  case soundStream:
    // Looping until the show ends, from where the show starts.
    if (handle > 0) EM_ASM({ Module.vorexAudio.play($0, true, $1); }, handle, streamStart);
    std::printf("Playing MP3 %i\n", handle);
    break;
  }
}

void pauseSound(SoundSlot slot) {
  const int handle = musicHandle(slot);
  if (handle > 0) EM_ASM({ Module.vorexAudio.pauseMusic($0); }, handle);
}

void resumeSound(SoundSlot slot) {
  const int handle = musicHandle(slot);
  if (handle > 0) EM_ASM({ Module.vorexAudio.resumeMusic($0); }, handle);
}

void seekSound(SoundSlot slot, double seconds) {
  const int handle = musicHandle(slot);
  if (handle > 0) EM_ASM({ Module.vorexAudio.seekMusic($0, $1); }, handle, seconds);
}

double soundPosition(SoundSlot slot) {
  const int handle = musicHandle(slot);
  if (handle <= 0) return -1.0;
  return EM_ASM_DOUBLE({ return Module.vorexAudio.musicPosition($0); }, handle);
}

void closeAudio() {
  if (!outputOpen) return;
  EM_ASM({ Module.vorexAudio.stop(); });
}

void setStreamStart(double seconds) { streamStart = seconds; }
