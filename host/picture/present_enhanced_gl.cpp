// The enhanced picture's framebuffer: the scenes draw into a multisampled
// framebuffer of the 4:3 area's size, which is resolved into the area of the
// back buffer, with black bars around it. Where the GL has no framebuffer
// objects the scenes draw straight into the area, and only the bars are
// cleared.
#include <GL/gl.h>
// Framebuffer objects are GL 3.0 (or ARB_framebuffer_object): found by name,
// as the Windows GL library exports only 1.1.
#include <GL/glext.h>

#include <cstddef>
#include <string_view>

#include "host/picture/gl_keeper.h"
#include "host/picture/present.h"

namespace {

// What the bars' clears change.
constexpr GlKeptSet barsKept = glKeptSet({GL_SCISSOR_TEST}, keptScissorBox | keptClearColour | keptColourMask);

struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
  bool looked = false;
  bool found = false;
};

FramebufferCalls calls;

template <typename Function>
bool find(Function& function, const char* name) {
  function = reinterpret_cast<Function>(showPresenter.findGlFunction(name));
  return function != nullptr;
}

// A finder may hand out names the context does not serve: the version is
// asked first.
bool contextHasFramebuffers() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version != nullptr && version[0] >= '3' && version[0] <= '9' && version[1] == '.') return true;
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (extensions == nullptr) return false;
  for (const char* at = extensions; *at != '\0';) {
    const char* end = at;
    while (*end != '\0' && *end != ' ') ++end;
    const std::string_view word(at, static_cast<std::size_t>(end - at));
    if (word == "GL_ARB_framebuffer_object") return true;
    at = *end == ' ' ? end + 1 : end;
  }
  return false;
}

bool findCalls() {
  if (calls.looked) return calls.found;
  calls.looked = true;
  if (showPresenter.findGlFunction == nullptr || !contextHasFramebuffers()) return false;
  calls.found = find(calls.genFramebuffers, "glGenFramebuffers") &&
                find(calls.deleteFramebuffers, "glDeleteFramebuffers") &&
                find(calls.bindFramebuffer, "glBindFramebuffer") &&
                find(calls.genRenderbuffers, "glGenRenderbuffers") &&
                find(calls.deleteRenderbuffers, "glDeleteRenderbuffers") &&
                find(calls.bindRenderbuffer, "glBindRenderbuffer") &&
                find(calls.renderbufferStorageMultisample, "glRenderbufferStorageMultisample") &&
                find(calls.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
                find(calls.checkFramebufferStatus, "glCheckFramebufferStatus") &&
                find(calls.blitFramebuffer, "glBlitFramebuffer");
  return calls.found;
}

// The samples asked for, within what the GL has.
int samplesWithin(int asked) {
  if (asked <= 0) return 0;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  return asked < most ? asked : most;
}

void clearBlack() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// The bars around the area, each cleared on its own, where the scenes drew
// straight into the area.
void clearBars(const ScreenArea& area, int displayWidth, int displayHeight) {
  const ScreenArea bars[] = {
      {0, 0, area.x, displayHeight},                                               // left
      {area.x + area.width, 0, displayWidth - area.x - area.width, displayHeight}, // right
      {area.x, 0, area.width, area.y},                                             // below
      {area.x, area.y + area.height, area.width, displayHeight - area.y - area.height}, // above
  };
  glEnable(GL_SCISSOR_TEST);
  for (const ScreenArea& bar : bars) {
    if (bar.width <= 0 || bar.height <= 0) continue;
    glScissor(bar.x, bar.y, bar.width, bar.height);
    clearBlack();
  }
}

} // namespace

bool readyEnhancedTarget() {
  EnhancedTarget& target = showPresenter.target;
  const ScreenArea& area = showPresenter.scale.area;
  if (area.width <= 0 || area.height <= 0) return false;
  if (target.framebuffer != 0 && target.width == area.width && target.height == area.height) return true;
  if (target.failed && target.width == area.width && target.height == area.height) return false;
  releaseEnhancedTarget();
  target.width = area.width;
  target.height = area.height;
  if (!findCalls()) {
    target.failed = true;
    return false;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  target.samples = samplesWithin(showPresenter.samples);
  calls.genFramebuffers(1, &target.framebuffer);
  calls.bindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  calls.genRenderbuffers(1, &target.colour);
  calls.bindRenderbuffer(GL_RENDERBUFFER, target.colour);
  calls.renderbufferStorageMultisample(GL_RENDERBUFFER, target.samples, GL_RGBA8, area.width, area.height);
  calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colour);
  calls.genRenderbuffers(1, &target.depth);
  calls.bindRenderbuffer(GL_RENDERBUFFER, target.depth);
  calls.renderbufferStorageMultisample(GL_RENDERBUFFER, target.samples, GL_DEPTH_COMPONENT24, area.width,
                                       area.height);
  calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  const bool complete = calls.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  calls.bindRenderbuffer(GL_RENDERBUFFER, 0);
  calls.bindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete || glGetError() != GL_NO_ERROR) {
    while (glGetError() != GL_NO_ERROR) {
    }
    const int width = target.width;
    const int height = target.height;
    releaseEnhancedTarget();
    target.width = width;
    target.height = height;
    target.failed = true;
    return false;
  }
  return true;
}

void releaseEnhancedTarget() {
  EnhancedTarget& target = showPresenter.target;
  if (target.framebuffer != 0) calls.deleteFramebuffers(1, &target.framebuffer);
  if (target.colour != 0) calls.deleteRenderbuffers(1, &target.colour);
  if (target.depth != 0) calls.deleteRenderbuffers(1, &target.depth);
  target = EnhancedTarget{};
}

bool bindEnhancedTarget() {
  const EnhancedTarget& target = showPresenter.target;
  if (target.framebuffer == 0) return false;
  calls.bindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  // The scenes' clears reach the whole framebuffer.
  glDisable(GL_SCISSOR_TEST);
  return true;
}

void presentEnhancedFrame() {
  const ScreenArea& area = showPresenter.scale.area;
  const EnhancedTarget& target = showPresenter.target;
  const GlStateKeeper kept(barsKept);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  if (target.framebuffer != 0) {
    calls.bindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    clearBlack();
    calls.bindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    // A multisampled framebuffer resolves only into a rectangle of its own
    // size, which the area is.
    calls.blitFramebuffer(0, 0, target.width, target.height, area.x, area.y, area.x + area.width,
                          area.y + area.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    calls.bindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    clearBars(area, showPresenter.displayWidth, showPresenter.displayHeight);
  }
}
