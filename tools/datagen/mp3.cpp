/*
 * Encodes interleaved 16-bit stereo samples to an MP3 file with LAME at a constant 160 kbit/s
 * joint stereo, then flushes the encoder's buffered frames. Returns false if setup, encoding or
 * any write fails.
 */
#include "mp3.h"

#include <lame/lame.h>

#include <cstdio>

bool writeMp3(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate) {
  lame_global_flags* lame = lame_init();
  if (!lame) return false;
  lame_set_in_samplerate(lame, sampleRate);
  lame_set_out_samplerate(lame, sampleRate);
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, JOINT_STEREO);
  lame_set_brate(lame, 160);
  lame_set_VBR(lame, vbr_off);
  lame_set_quality(lame, 5);
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    lame_close(lame);
    return false;
  }
  bool ok = true;
  // Counts stereo frames; an odd trailing sample is dropped.
  const int frames = static_cast<int>(pcm.size() / 2);
  const int chunk = 8192;
  // 1.25 × 8192 + 7200 = 17440 bytes, room for one chunk's output.
  std::vector<unsigned char> buffer(static_cast<size_t>(1.25 * chunk + 7200));
  for (int at = 0; at < frames && ok; at += chunk) {
    // The last chunk is shorter: 20000 frames encode as 8192, 8192, 3616.
    const int count = frames - at < chunk ? frames - at : chunk;
    const int bytes = lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.data() + static_cast<size_t>(at) * 2), count,
                                                     buffer.data(), static_cast<int>(buffer.size()));
    if (bytes < 0) ok = false;
    else if (bytes > 0 && std::fwrite(buffer.data(), 1, static_cast<size_t>(bytes), f) != static_cast<size_t>(bytes)) ok = false;
  }
  if (ok) {
    // Skipped after a failure.
    const int bytes = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (bytes < 0) ok = false;
    else if (bytes > 0 && std::fwrite(buffer.data(), 1, static_cast<size_t>(bytes), f) != static_cast<size_t>(bytes)) ok = false;
  }
  lame_close(lame);
  // The file is closed even on failure, so a partial file can remain.
  return std::fclose(f) == 0 && ok;
}
