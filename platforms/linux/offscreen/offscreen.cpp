/*
 * Opens a desktop-GL context with no window on Mesa's surfaceless EGL platform, drawing into a
 * pbuffer of the show's size, and can add a second pbuffer that shares the same context.
 * openOffscreenHost checks the size and runs openContext, which stores display, config, context
 * and surface in the host one step at a time, so closeOffscreenHost can release whatever was made
 * before a later step failed. useOffscreenDisplay switches which pbuffer is current, and
 * readOffscreenPixels reads at the show's size. closeOffscreenHost accepts a partly opened or
 * already closed host.
 */
#include "platforms/linux/offscreen/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/shared/frame_readback.h"

namespace {

// Writes the reason and the pending EGL error code into host.error and returns false, so a caller
// can return its result directly.
bool fail(OffscreenHost& host, const char* what) {
  std::snprintf(host.error, sizeof host.error, "%s (EGL error 0x%x)", what,
                static_cast<unsigned>(eglGetError()));
  return false;
}

// Matches only whole space-separated names: "EGL_X" inside "EGL_X_more" fails the end test, and
// the search moves on one character. A null list, from a failed query, counts as absent.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t length = std::strlen(name);
  for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
    const bool starts = at == list || at[-1] == ' ';
    const bool ends = at[length] == '\0' || at[length] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

// Gives -1 when the query fails, so an unreadable config fails every exact-size test below.
EGLint configValue(EGLDisplay display, EGLConfig config, EGLint attribute) {
  EGLint value = -1;
  eglGetConfigAttrib(display, config, attribute, &value);
  return value;
}

// The window the programs open: 8 bits per colour, 24-bit depth, single
// sample. EGL sorts deeper colour first, so the match is picked by hand; no
// alpha or stencil is preferred, but either is harmless.
EGLConfig chooseConfig(EGLDisplay display) {
  const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                           EGL_RED_SIZE,        8,              EGL_GREEN_SIZE,   8,
                           EGL_BLUE_SIZE,       8,              EGL_DEPTH_SIZE,   24,
                           EGL_SAMPLE_BUFFERS,  0,              EGL_NONE};
  // Only the first 256 matches are considered.
  std::array<EGLConfig, 256> configs{};
  EGLint count = 0;
  if (!eglChooseConfig(display, wanted, configs.data(), static_cast<EGLint>(configs.size()), &count)) {
    return nullptr;
  }
  EGLConfig best = nullptr;
  int bestScore = -1;
  for (int i = 0; i < count; ++i) {
    EGLConfig config = configs[i];
    if (configValue(display, config, EGL_RED_SIZE) != 8 || configValue(display, config, EGL_GREEN_SIZE) != 8 ||
        configValue(display, config, EGL_BLUE_SIZE) != 8 || configValue(display, config, EGL_DEPTH_SIZE) != 24 ||
        configValue(display, config, EGL_SAMPLES) > 1) {
      continue;
    }
    // Fewest extras wins: alpha 0 with stencil 8 scores 2, and alpha 8 with stencil 0 scores 1.
    // The strict comparison keeps the first config of equal score.
    const int score = (configValue(display, config, EGL_ALPHA_SIZE) == 0 ? 2 : 0) +
                      (configValue(display, config, EGL_STENCIL_SIZE) == 0 ? 1 : 0);
    if (score > bestScore) {
      best = config;
      bestScore = score;
    }
  }
  // Null when no config has exactly these sizes.
  return best;
}

bool openContext(OffscreenHost& host) {
  // The windowed programs draw with Mesa's software rasteriser under a
  // virtual X server; the same rasteriser here gives the same pixels.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);

  // Client extensions are queried without a display, before eglGetPlatformDisplayEXT is looked up.
  if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
    std::snprintf(host.error, sizeof host.error,
                  "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless): is Mesa's EGL installed?");
    return false;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return fail(host, "no eglGetPlatformDisplayEXT");
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return fail(host, "no surfaceless EGL display");
  EGLint major = 0;
  EGLint minor = 0;
  if (!eglInitialize(display, &major, &minor)) return fail(host, "eglInitialize failed");
  // Stored at once, so closeOffscreenHost terminates the display if a later step fails.
  host.display = display;
  if (!eglBindAPI(EGL_OPENGL_API)) return fail(host, "EGL offers no desktop OpenGL");

  EGLConfig config = chooseConfig(display);
  if (!config) return fail(host, "no EGL configuration with 8-bit colour and 24-bit depth for OpenGL");
  host.config = config;
  const EGLint maxWidth = configValue(display, config, EGL_MAX_PBUFFER_WIDTH);
  const EGLint maxHeight = configValue(display, config, EGL_MAX_PBUFFER_HEIGHT);
  // A failed query gives -1 here, which rejects every size.
  if (host.width > maxWidth || host.height > maxHeight) {
    std::snprintf(host.error, sizeof host.error, "%dx%d is larger than the renderer allows (%dx%d)",
                  host.width, host.height, maxWidth, maxHeight);
    return false;
  }

  const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) return fail(host, "no OpenGL compatibility-profile context");
  host.context = context;

  const EGLint surfaceAttributes[] = {EGL_WIDTH, host.width, EGL_HEIGHT, host.height, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
  if (surface == EGL_NO_SURFACE) return fail(host, "cannot make the framebuffer");
  host.surface = surface;
  if (!eglMakeCurrent(display, surface, surface, context)) return fail(host, "cannot make the context current");

  // The viewport starts at the size of the surface first made current, so a mismatch means the
  // pbuffer is not the size asked for.
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] != host.width || viewport[3] != host.height) {
    std::snprintf(host.error, sizeof host.error, "the framebuffer is %dx%d, not %dx%d", viewport[2],
                  viewport[3], host.width, host.height);
    return false;
  }
  return true;
}

} // namespace

bool openOffscreenHost(OffscreenHost& host, int width, int height) {
  // Starts from a blank host and stores the size before checking it, so the message can name it.
  host = OffscreenHost{};
  host.width = width;
  host.height = height;
  if (width < 1 || height < 1 || width > offscreenMaxSize || height > offscreenMaxSize) {
    std::snprintf(host.error, sizeof host.error, "framebuffer size %dx%d is not in 1x1 to %dx%d", width, height,
                  offscreenMaxSize, offscreenMaxSize);
    return false;
  }
  // openContext leaves whatever it created in the host for closeOffscreenHost to release, and
  // host.error keeps the reason because closing does not touch it.
  if (!openContext(host)) {
    closeOffscreenHost(host);
    return false;
  }
  const GLubyte* renderer = glGetString(GL_RENDERER);
  std::snprintf(host.renderer, sizeof host.renderer, "%s",
                renderer ? reinterpret_cast<const char*>(renderer) : "unknown");
  return true;
}

bool openOffscreenDisplay(OffscreenHost& host, int width, int height) {
  // Needs an opened host, and allows only one display framebuffer.
  if (!host.context || host.displaySurface) {
    std::snprintf(host.error, sizeof host.error, "no context, or a display framebuffer already");
    return false;
  }
  if (width < 1 || height < 1 || width > offscreenMaxSize || height > offscreenMaxSize) {
    std::snprintf(host.error, sizeof host.error, "display size %dx%d is not in 1x1 to %dx%d", width, height,
                  offscreenMaxSize, offscreenMaxSize);
    return false;
  }
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(static_cast<EGLDisplay>(host.display),
                                               static_cast<EGLConfig>(host.config), surfaceAttributes);
  if (surface == EGL_NO_SURFACE) return fail(host, "cannot make the display framebuffer");
  host.displaySurface = surface;
  host.displayWidth = width;
  host.displayHeight = height;
  return true;
}

bool useOffscreenDisplay(OffscreenHost& host, bool display) {
  // Returns false when the chosen framebuffer was never made.
  EGLSurface surface = static_cast<EGLSurface>(display ? host.displaySurface : host.surface);
  if (!surface) return false;
  return eglMakeCurrent(static_cast<EGLDisplay>(host.display), surface, surface,
                        static_cast<EGLContext>(host.context)) == EGL_TRUE;
}

void* findOffscreenGlFunction(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// Reads the show's own width x height, whichever framebuffer is current.
void readOffscreenPixels(const OffscreenHost& host, std::uint8_t* rgb) {
  readFrameRgb(host.width, host.height, rgb);
}

void closeOffscreenHost(OffscreenHost& host) {
  EGLDisplay display = host.display;
  if (display) {
    // Unbinds first so that the surfaces and the context are no longer current when they are
    // destroyed.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (host.surface) eglDestroySurface(display, static_cast<EGLSurface>(host.surface));
    if (host.displaySurface) eglDestroySurface(display, static_cast<EGLSurface>(host.displaySurface));
    if (host.context) eglDestroyContext(display, static_cast<EGLContext>(host.context));
    eglTerminate(display);
  }
  host.display = nullptr;
  host.context = nullptr;
  host.surface = nullptr;
  host.displaySurface = nullptr;
}
