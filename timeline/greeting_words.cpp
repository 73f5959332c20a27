#include "timeline/greeting_words.h"

#include <GL/gl.h>

#include <array>

#include "assets/picture.h"
#include "effects/cloud_field.h"
#include "effects/screen_quads.h"
#include "core/demo_state.h"
#include "assets/scene_pictures.h"
#include "timeline/pulsing_blue.h"
#include "timeline/scene_table.h"
#include "timeline/scene_trace.h"

namespace {

// Each window uploads its word into the shared slot once, in its first frame.
std::array<bool, wordCount> wordUploaded{};

bool windowActive(const WordWindow& window, double time) { return window.lo < time && time <= window.hi; }

// Whether a later window runs in this frame too. Its first step clears the
// whole colour buffer (no scissor, no mask, and the words never write depth),
// so nothing this window would draw can be seen.
bool clearedByLaterWindow(int k, double time) {
  for (int j = k + 1; j < wordCount; ++j)
    if (windowActive(wordWindows[j], time)) return true;
  return false;
}

void noteWordWindow(int window) {
  if (sceneTrace.wordCount < static_cast<int>(std::size(sceneTrace.words)))
    sceneTrace.words[sceneTrace.wordCount++] = window;
}

} // namespace

void drawGreetingWords() {
  sceneTrace.wordCount = 0;
  const double time = demoTime;
  for (int k = 0; k < wordCount; ++k) {
    const WordWindow& window = wordWindows[k];
    if (!windowActive(window, time)) continue;
    const Picture& picture = wordPictures[window.picture];
    if (!wordUploaded[k]) {
      uploadPicture(wordSlot, picture);
      wordUploaded[k] = true;
    }
    if (clearedByLaterWindow(k, time)) {
      // Where "of" and "hard" overlap, "hard" clears what "of" would draw:
      // the clouds take this window's step all the same, the drawing is
      // left out (it would only double the frame's cost), and the later
      // window sets every state the drawing would have set.
      moveCloudField();
      noteWordWindow(k + 1);
      continue;
    }
    glClearColor(0.0f, 0.0f, pulsingBlue(frameCount), 1.0f);
    if (!unseenFrame) glClear(GL_COLOR_BUFFER_BIT);
    runCloudField();
    // Additive blending as the cloud field has just left it.
    glBindTexture(GL_TEXTURE_2D, textureNames[wordSlot]);
    glEnable(GL_BLEND);
    drawPictureQuad(window.x, window.y, static_cast<float>(picture.width), static_cast<float>(picture.height));
    noteWordWindow(k + 1);
  }
}

void resetGreetingWords() { wordUploaded.fill(false); }
