// A GL context with its own framebuffer and no window: EGL on Mesa's
// surfaceless platform, desktop OpenGL in the compatibility profile (the show
// draws in immediate mode with the fixed pipeline).
//
// The framebuffer is an EGL pbuffer surface (8-bit RGB, 24-bit depth) rather
// than a framebuffer object: Mesa lays out window-system buffers, pbuffers
// included, upside down compared with framebuffer objects, and its software
// rasteriser then picks slightly different texels and rounds blends
// differently (up to 7 levels per channel). Only a window-system buffer draws
// exactly the pixels of the windowed programs.
#pragma once

#include <cstdint>

struct OffscreenHost {
  int width = 0;
  int height = 0;
  void* display = nullptr; // EGLDisplay
  void* context = nullptr; // EGLContext
  void* surface = nullptr; // EGLSurface, the width x height pbuffer
  void* config = nullptr;  // EGLConfig both framebuffers are made with
  void* displaySurface = nullptr; // EGLSurface of openOffscreenDisplay, if any
  int displayWidth = 0;
  int displayHeight = 0;
  char renderer[128] = {}; // GL_RENDERER of the context
  char error[256] = {};    // why openOffscreenHost failed
};

// Largest width or height openOffscreenHost accepts.
constexpr int offscreenMaxSize = 4096;

// Creates the context and its width x height framebuffer and makes them
// current. Asks Mesa for its software rasteriser, the one the windowed
// programs get under a virtual X server, so that both draw the same pixels on
// any machine. On failure returns false with the reason in host.error.
bool openOffscreenHost(OffscreenHost& host, int width, int height);

// A second framebuffer of another size for the same context, so the show's
// textures and state serve both: the display a full-screen window presents
// the show on. Stays current for the caller to choose with useOffscreenDisplay.
bool openOffscreenDisplay(OffscreenHost& host, int width, int height);

// Draws into the display framebuffer (true) or the show's own (false).
bool useOffscreenDisplay(OffscreenHost& host, bool display);

// A GL function of the context by name, through eglGetProcAddress: the
// presenter's finder (showPresenter.findGlFunction) for its framebuffer calls.
void* findOffscreenGlFunction(const char* name);

// Waits for the drawing to finish and reads the framebuffer as RGB, rows
// top-down: width * height * 3 bytes.
void readOffscreenPixels(const OffscreenHost& host, std::uint8_t* rgb);

void closeOffscreenHost(OffscreenHost& host);
