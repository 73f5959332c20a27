// What the page's audio back end offers beyond the audio layer's interface.
#pragma once

// Stops the music and lets the output go; safe to call twice or when
// nothing was opened. (The desktop declares the same in audio.h.)
void closeAudio();

// Where, in seconds, the next stream starts playing: 0 for a show from its
// beginning, later for a page started part of the way in.
void setStreamStart(double seconds);
