// The show's fixed facts, each written once: every host, tool and test takes
// them from here.
#pragma once

// The show's own picture: every scene draws 640 x 480, whatever shows it.
constexpr int showWidth = 640;
constexpr int showHeight = 480;

// Demo time at which the show is over: a frame at or past it is never shown.
constexpr float showLength = 202.0f;

// The frame timer's period: a redisplay is asked for every 5 ms.
constexpr int timerPeriodMs = 5;

// The music the show plays, in the data folder beside the pictures and models.
constexpr const char* musicFileName = "vorexwav.mp3";

// The data folder's subfolder of the pictures drawn four times larger, under
// the same names, for the pictures drawn at the screen's own pixels. (The
// page's build reads this line for the folder it leaves out of the package.)
constexpr const char* finerPictureFolder = "x4";
