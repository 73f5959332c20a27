#include "timeline/scene_schedule.h"

#include <GL/gl.h>

#include <array>

#include "assets/picture.h"
#include "effects/cloud_field.h"
#include "effects/fountains.h"
#include "effects/mesh_renderer.h"
#include "effects/perspective.h"
#include "effects/plasma.h"
#include "effects/random.h"
#include "effects/screen_quads.h"
#include "effects/swarm.h"
#include "core/demo_state.h"
#include "assets/scene_pictures.h"
#include "timeline/greeting_words.h"
#include "timeline/pulsing_blue.h"
#include "timeline/scene_table.h"
#include "timeline/scene_trace.h"

SceneTrace sceneTrace;

namespace {

// The demo state is single precision: every step takes the float, adds the
// constant in double precision and stores the result back as a float.
void add(float& value, double amount) { value = static_cast<float>(value + amount); }

void upload(int slot, const Picture& picture) { uploadPicture(slot, picture); }

void bindSlot(int slot) { glBindTexture(GL_TEXTURE_2D, textureNames[slot]); }

// A frame run unseen makes no pixels, so it clears none.
void clear(GLbitfield buffers) {
  if (!unseenFrame) glClear(buffers);
}

void clearColourAndDepth() {
  clear(GL_COLOR_BUFFER_BIT);
  clear(GL_DEPTH_BUFFER_BIT);
}

void clearToBlack() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  clear(GL_COLOR_BUFFER_BIT);
}

void showScenePicture() {
  bindSlot(sceneSlot);
  drawFullScreenQuad();
}

void turnSwarm() {
  add(spinX, 0.3);
  add(spinY, 0.6);
  add(spinZ, 0.9);
}

// --- scene 1: the opening clouds ---------------------------------------------

bool openingStarted = false;

// The two pictures the timeline reads on its way are read once a process:
// a show run again (a loop, a seek back) takes the records it read.
bool cloudRead = false;
bool vballRead = false;

void setUpOpening() {
  initCloudField();
  if (!cloudRead) loadPicture(cloudPicture, cloudPictureFile);
  cloudRead = true;
  upload(cloudSlot, cloudPicture); // also when the file was missing
}

void runOpening() {
  glClearColor(0.0f, 0.0f, pulsingBlue(frameCount), 1.0f);
  clear(GL_COLOR_BUFFER_BIT);
  runCloudField();
}

// --- scenes 2 to 15 ------------------------------------------------------------

void setUpPictureAndFountain() {
  upload(fountainASlot, light4Picture);
  upload(sceneSlot, mibkelboPicture);
}

void runPictureAndFountain() {
  clearToBlack();
  showScenePicture();
  runFountains(true, false);
}

void setUpLogoModels() {
  upload(sceneSlot, vorexmPicture);
  cameraZ = 5.0f;
}

void runLogoModels() {
  clearColourAndDepth();
  showScenePicture();
  drawGroupC();
  add(spinX, 1.6);
  add(spinY, 2.3);
  add(spinZ, 1.0);
  if (cameraZ > -20.0) add(cameraZ, -0.1);
}

void setUpSwarm() {
  if (!vballRead) loadPicture(vballPicture, vballPictureFile);
  vballRead = true;
  upload(sceneSlot, vballPicture); // also when the file was missing
  cameraZ = -1.0f;
}

void runSwarm() {
  clearColourAndDepth();
  turnSwarm();
  drawSwarm();
}

void runSwarmForward() {
  clearColourAndDepth();
  turnSwarm();
  add(cameraZ, 0.3);
  drawSwarm();
}

void setUpUpsideDownFountain() { upload(sceneSlot, light3Picture); }

void runUpsideDownFountain() {
  clearColourAndDepth();
  runFountains(false, true);
}

void setUpGreetingModels() {
  // The upside-down fountain left its own projection in force. The scene
  // was tuned with the ratio 1.33333, not the display's own.
  loadShowPerspective(1.33333);
  upload(sceneSlot, greetscPicture);
  cameraX = 0.0f;
  cameraZ = -70.0f;
}

void runGreetingModels() {
  clearColourAndDepth();
  showScenePicture();
  drawGroupA();
  add(spinY, 1.0);
  add(spinZ, 1.6);
  add(spinX, 2.3);
  if (cameraZ < 0.0) add(cameraZ, 1.0);
}

void setUpWireAndModels() {
  upload(sceneSlot, tolvPicture);
  cameraX = 0.0f;
  cameraZ = 30.0f;
}

void runWireAndModels() {
  clearColourAndDepth();
  showScenePicture();
  // Builds on the modelview matrix the last draw of the previous frame left.
  drawWireMesh(7, 1, 0, 1.0f, 1.0f, 1.0f);
  for (int i = 0; i < 4; ++i) {
    add(spinZ, 2.0);
    add(spinX, 2.6);
    add(spinY, 3.3);
    drawGroupB();
  }
}

void setUpPlasma() {
  cameraX = 0.0f;
  cameraZ = 60.0f;
  // The plasma writes over the picture at the picture's own size.
  holdOriginalSize(sceneSlot);
}

// The plasma overwrites whatever texture slot 16 holds (the picture of 109 s).
void showPlasma() {
  glDisable(GL_CULL_FACE);
  bindSlot(sceneSlot);
  // Each frame's plasma depends on its frame number alone: the next drawn
  // frame makes its own.
  if (!unseenFrame) renderPlasma(256, 256, frameCount, frameCount, plasmaPicture.pixels);
  drawFullScreenQuad();
}

void runPlasma() { showPlasma(); } // no clear: the quad covers the screen

void runPlasmaAndModels() {
  clearColourAndDepth();
  showPlasma();
  drawGroupC();
  add(spinX, 1.0);
  add(spinY, -1.0);
  add(spinZ, 3.0);
  // Drawn at the depth chosen at the end of the frame before.
  cameraZ = static_cast<float>((random15() % 30) - 40.0);
}

void runAccumulatingWire() {
  clearColourAndDepth();
  // Nothing resets the modelview matrix here: the turns add up over the scene.
  drawWireMesh(7, 0, 1, 1.0f, 1.0f, 1.0f);
  add(spinX, 1.0);
  add(spinY, 2.0);
  add(spinZ, 0.9);
}

void setUpThreeWires() { cameraX = 0.0f; }

void runThreeWires() {
  clearColourAndDepth();
  cameraZ = 0.0f;
  glLoadIdentity();
  glTranslatef(cameraX, cameraY, cameraZ);
  drawWireMesh(1, 7, 0, 1.0f, 1.0f, 1.0f);
  add(spinX, 2.0);
  drawWireMesh(1, 7, 1, 1.0f, 1.0f, 1.0f);
  add(spinY, 1.0);
  drawWireMesh(1, 7, 2, 1.0f, 1.0f, 1.0f);
  add(spinZ, 0.5);
  cameraZ = 66.0f;
  drawMesh(9, 0, 1.0f, 1.0f, 1.0f);
}

void setUpSwarmAgain() {
  upload(sceneSlot, vballPicture); // the record read at 68 s; not read again
  cameraZ = 30.0f;
}

void runSwarmBack() {
  clearColourAndDepth();
  turnSwarm();
  add(cameraZ, -0.3);
  drawSwarm();
}

void setUpClosing() { upload(sceneSlot, shoutPicture); }

void runClosingWithFountains() {
  clearToBlack();
  showScenePicture();
  runFountains(true, true);
}

void runClosing() {
  clearToBlack();
  showScenePicture();
}

// The steps of scenes 2 to 15, in the order of timedScenes. setUp is null
// for scenes without first-frame steps.
struct SceneSteps {
  void (*setUp)();
  void (*run)();
};

constexpr std::array<SceneSteps, timedSceneCount> sceneSteps = {{
    {setUpPictureAndFountain, runPictureAndFountain}, // 2
    {setUpLogoModels, runLogoModels},                 // 3
    {setUpSwarm, runSwarm},                           // 4
    {nullptr, runSwarmForward},                       // 5
    {setUpUpsideDownFountain, runUpsideDownFountain}, // 6
    {setUpGreetingModels, runGreetingModels},         // 7
    {setUpWireAndModels, runWireAndModels},           // 8
    {setUpPlasma, runPlasma},                         // 9
    {nullptr, runPlasmaAndModels},                    // 10
    {nullptr, runAccumulatingWire},                   // 11
    {setUpThreeWires, runThreeWires},                 // 12
    {setUpSwarmAgain, runSwarmBack},                  // 13
    {setUpClosing, runClosingWithFountains},          // 14
    {nullptr, runClosing},                            // 15
}};

std::array<bool, timedSceneCount> sceneStarted{};

} // namespace

void runSceneSchedule() {
  sceneTrace = SceneTrace{};

  // The opening tests the clock reading itself, before it became a float.
  if (clockReading <= openingEnd) {
    if (!openingStarted) {
      setUpOpening();
      openingStarted = true;
    }
    runOpening();
    sceneTrace.scene = openingScene;
  }

  drawGreetingWords();

  const double time = demoTime;
  for (int i = 0; i < timedSceneCount; ++i) {
    if (!(timedScenes[i].start < time && time <= timedSceneEnd(i))) continue;
    const SceneSteps& steps = sceneSteps[i];
    if (!sceneStarted[i]) {
      if (steps.setUp) steps.setUp();
      sceneStarted[i] = true;
    }
    steps.run();
    sceneTrace.scene = firstTimedScene + i;
    break; // the windows do not overlap
  }
}

void restartSceneSchedule() {
  openingStarted = false;
  sceneStarted.fill(false);
  resetGreetingWords();
  sceneTrace = SceneTrace{};
}

void resetSceneSchedule() {
  restartSceneSchedule();
  cloudRead = false;
  vballRead = false;
}
