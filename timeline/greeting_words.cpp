#include "timeline/greeting_words.h"

#include <GL/gl.h>

#include <array>

#include "assets/picture.h"
#include "effects/cloud_field.h"
#include "effects/screen_quads.h"
#include "core/demo_state.h"
#include "assets/scene_pictures.h"
#include "timeline/pulsing_blue.h"
#include "timeline/scene_trace.h"

namespace {

// One word on screen: lower bound excluded, upper bound included, compared
// with the frame time widened to double.
struct WordWindow {
  double lo;
  double hi;
  int picture; // index into wordPictures
  float x;     // lower-left corner in screen units
  float y;
};

// Timed to the music: "of" still shows while "hard" starts (30.9 to 31.0),
// and nothing shows between "tired" and "let" (36.6 to 37.4).
constexpr std::array<WordWindow, wordCount> wordWindows = {{
    {13.6, 15.4, 0, 0.0f, 0.0f},  {15.4, 16.7, 1, 0.2f, 0.0f},  {16.7, 17.2, 2, 0.0f, 0.0f},
    {17.2, 18.7, 3, 0.0f, 0.0f},  {18.7, 19.9, 4, 0.0f, 0.0f},  {19.9, 20.5, 5, 0.0f, 0.0f},
    {20.5, 22.2, 6, 0.0f, 0.0f},  {22.2, 23.4, 7, 0.0f, 0.0f},  {23.4, 24.0, 8, 0.0f, 0.0f},
    {24.0, 25.5, 9, 0.0f, 0.0f},  {25.5, 27.4, 10, 0.0f, 0.0f}, {27.4, 29.0, 11, 0.0f, 0.0f},
    {29.0, 30.5, 12, 0.0f, 0.0f}, {30.5, 31.0, 13, 0.0f, 0.0f}, {30.9, 32.4, 14, 0.0f, 0.0f},
    {32.4, 33.8, 15, 0.0f, 0.0f}, {33.8, 34.4, 16, 0.0f, 0.0f}, {34.4, 36.0, 17, 0.0f, 0.0f},
    {36.0, 36.6, 18, 0.0f, 0.0f}, {37.4, 37.6, 19, 0.0f, 0.0f}, {37.6, 39.3, 20, 0.0f, 0.0f},
    {39.3, 40.9, 21, 0.0f, 0.0f},
}};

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
      uploadTexture(&textureNames[wordSlot], picture.width, picture.height, picture.bitsPerPixel,
                    picture.pixels);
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
    glClear(GL_COLOR_BUFFER_BIT);
    runCloudField();
    // Additive blending as the cloud field has just left it.
    glBindTexture(GL_TEXTURE_2D, textureNames[wordSlot]);
    glEnable(GL_BLEND);
    drawPictureQuad(window.x, window.y, static_cast<float>(picture.width), static_cast<float>(picture.height));
    noteWordWindow(k + 1);
  }
}

void resetGreetingWords() { wordUploaded.fill(false); }
