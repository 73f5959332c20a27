// What the page's audio back end offers beyond the audio layer's interface.
#pragma once

// Where, in seconds, the next stream starts playing: 0 for a show from its
// beginning, later for a page started part of the way in.
void setStreamStart(double seconds);
