// The viewer's controls over the running show: pause, seek, scene by scene,
// loop and frame step. A show in which none is used runs exactly as it
// always did: no frame keeps its picture, and the clock is never held.
//
// A seek runs the show again from its start up to the frame asked for,
// unseen, at seekFps frames a second: the frame that follows is exactly the
// frame a fixed-rate run at that rate draws for that time. The show reached
// live differs from it where the live frame rate differs (the particles and
// spins move by the frame, not by the second).
#pragma once

#include <chrono>

#include "host/picture/held_picture.h"

constexpr int seekFps = 60;
constexpr double shortSeek = 5.0;  // seconds, Left and Right
constexpr double longSeek = 30.0;  // with Shift

// All the player's own state. The clock's hold is the clock's
// (host/shared/frame_step.h), and the calmer picture's choice the
// presenter's (host/picture/present_calm.h), which the tools choose too.
struct ShowPlayer {
  bool paused = false;   // the clock is held; the held picture is shown
  bool looping = false;  // the end runs the show again from 0
  bool frameDue = false; // paused: the frame at the held time is still to be drawn
  // F12, one request: the next picture shown is kept in `held` and written.
  bool screenshotAsked = false;
  HeldPicture held; // the picture a pause shows again and a screenshot writes
  bool overlayShown = false;
  std::chrono::steady_clock::time_point overlayUntil{}; // hidden from then on
};

extern ShowPlayer showPlayer;

// Where the frame about to be shown keeps its picture: the held picture
// when paused (the frame drawn for the held time) or a screenshot is asked
// for, else null (host/picture/present_step.h).
HeldPicture* pictureToKeep();

// C: the calmer picture, with less flashing, on and off.
void switchCalmPicture();

// Puts the show back as it stood before its first frame (start-up's own
// step, startShowTables in host/shared/start_up.h) and the GL state the
// scenes start from. The clock and the music are left.
void restartShow();

// restartShow, then frames 0 to frame - 1 run unseen at seekFps; frameCount
// is then `frame`, and the pictures the set-ups gave are uploaded.
void replayShowTo(int frame);

// The frame of a seekFps run that a seek to `seconds` shows: the first at or
// after it, within the frames the show shows.
int seekFrameFor(double seconds);
// The first frame of a seekFps run whose time lies after `seconds` (a
// scene's start belongs to the scene before it).
int frameAfter(double seconds);

// The live show: replays to the frame, sets the clock and the music to its
// time. Paused, the frame is drawn and held. Returns the frame's time.
double seekShowTo(double seconds);
void seekShowFrame(int frame);
void seekShowBy(double seconds);
// The next or the previous scene by the timeline's table (direction +1 or
// -1); back goes to the current scene's start unless that is under a
// second behind.
void seekScene(int direction);

void togglePause();
// Paused: the next frame of a seekFps run is drawn and held.
void stepPausedFrame();
void toggleLoop();
// The show reached its end while looping: it starts again, music too.
void loopShow();

// The demo time the viewer sees: the held time, or the clock's.
double playerTime();

// The name of the part of the show a time falls in ("opening", "words",
// "fountain", ...), as the overlay shows it.
const char* partAt(double seconds);
