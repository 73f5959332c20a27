#include "platforms/web/page_present.h"

#include <GL/gl.h>
#include <emscripten.h>

#include <cstddef>
#include <vector>

#include "assets/scene_pictures.h"
#include "core/demo_state.h"
#include "core/facts.h"
#include "host/shared/display.h"
#include "host/picture/gl_keeper.h"
#include "host/picture/gl_steps.h"
#include "host/picture/present.h"
#include "platforms/web/page.h"
#include "platforms/web/page_screen.h"

// The GL emulation answers glIsEnabled(GL_TEXTURE_2D) with 0 whatever the
// state; its own record of the active texture unit has the answer.
EM_JS(int, textureTwoDEnabled, (), {
  const units = GLImmediate.TexEnvJIT;
  return units.getTexUnitType(units.getActiveTexture()) === 0x0DE1 ? 1 : 0;
});

namespace {

// The presenter's textures: the corner as the scenes drew it, and the first
// step's picture, which needs a buffer-sized copy of its own.
struct PagePicture {
  bool live = false;       // the GL state is made and the corner aimed at
  bool shown = false;      // showTexture holds a frame
  GLuint showTexture = 0;  // 640 x 480
  GLuint wholeTexture = 0; // wholeWidth x wholeHeight, once needed
  int wholeWidth = 0;
  int wholeHeight = 0;
  ScreenArea aimed; // where the scenes were last aimed
  std::vector<unsigned char> kept; // keepShowPixels
};

PagePicture picture;

// What the presenter changes. The switches are those it turns off: the
// scenes set them as they need, the page keeps the scissor on for them.
constexpr GlKeptSet presentKept =
    glKeptSet({GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_LIGHTING, GL_FOG,
               GL_TEXTURE_2D},
              keptBoundTexture | keptTextureMode | keptMatrixMode | keptViewport | keptScissorBox |
                  keptClearColour | keptColourMask);
// What the bars' clears change.
constexpr GlKeptSet barsKept = glKeptSet({GL_SCISSOR_TEST}, keptScissorBox | keptClearColour | keptColourMask);
// What the clear of a picture switch changes; the scissor is aimed anew after it.
constexpr GlKeptSet switchKept = glKeptSet({}, keptClearColour | keptColourMask | keptDepthMask);

// A plain textured quad over the viewport, in black bars' clear colour.
void takeOverState() {
  turnSwitchesOff(presentKept);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  keepMatrices();
}

// RGB: the canvas has no alpha, and a copy may only take what the buffer has.
void sizeTexture(GLuint texture, int width, int height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint makeTexture(int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  sizeTexture(texture, width, height);
  return texture;
}

// The texture over `target`, each display pixel showing the nearest texel or
// the blend of the four around it.
void drawPicture(GLuint texture, GLint filter, const ScreenArea& target) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  drawBoundTexture(target);
}

// The first step's picture: the show with each pixel a multiple x multiple
// square, drawn over the show's corner (it is never larger than the buffer)
// and copied, so the second step can blend whole squares.
GLuint wholeMultiple(const EvenScale& scale) {
  const ScreenArea whole{0, 0, scale.wholeWidth, scale.wholeHeight};
  drawPicture(picture.showTexture, GL_NEAREST, whole);
  if (picture.wholeTexture == 0) glGenTextures(1, &picture.wholeTexture);
  if (picture.wholeWidth != whole.width || picture.wholeHeight != whole.height) {
    sizeTexture(picture.wholeTexture, whole.width, whole.height);
    picture.wholeWidth = whole.width;
    picture.wholeHeight = whole.height;
  }
  glBindTexture(GL_TEXTURE_2D, picture.wholeTexture);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, whole.x, whole.y, whole.width, whole.height);
  return picture.wholeTexture;
}

// The enhanced picture: the scenes' clears stay in the area, so only the
// rest of the buffer is cleared black, one bar at a time.
void clearBars(const ScreenArea& area) {
  const int width = pageScreen.bufferWidth;
  const int height = pageScreen.bufferHeight;
  const ScreenArea bars[] = {
      {0, 0, area.x, height},                                        // left
      {area.x + area.width, 0, width - area.x - area.width, height}, // right
      {area.x, 0, area.width, area.y},                               // below
      {area.x, area.y + area.height, area.width, height - area.y - area.height}, // above
  };
  const GlStateKeeper kept(barsKept);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glEnable(GL_SCISSOR_TEST);
  for (const ScreenArea& bar : bars) {
    if (bar.width <= 0 || bar.height <= 0) continue;
    glScissor(bar.x, bar.y, bar.width, bar.height);
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

// Shows the picture: after taking the corner's frame when `takeCorner`, else
// the last one again.
void present(bool takeCorner) {
  if (!picture.live || showEnded) return;
  if (pageScreen.enhanced) {
    clearBars(pictureArea());
    return;
  }
  if (!takeCorner && !picture.shown) return;
  const GlStateKeeper kept(presentKept);
  takeOverState();
  if (picture.showTexture == 0) picture.showTexture = makeTexture(showWidth, showHeight);
  if (takeCorner) {
    const ScreenArea corner = showCorner();
    glBindTexture(GL_TEXTURE_2D, picture.showTexture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, corner.x, corner.y, corner.width, corner.height);
    picture.shown = true;
  }
  const EvenScale& scale = pageScreen.scale;
  if (scale.multiple > 0) { // nothing to show on an empty view
    // At a multiple of 1 the corner already is the first step's picture.
    const GLuint shown = scale.smooth && scale.multiple > 1 ? wholeMultiple(scale) : picture.showTexture;
    glClear(GL_COLOR_BUFFER_BIT); // the buffer outside the area is black
    drawPicture(shown, scale.smooth ? GL_LINEAR : GL_NEAREST, pictureArea());
  }
  giveMatricesBack();
}

} // namespace

ScreenArea sceneArea() { return pageScreen.enhanced ? pictureArea() : showCorner(); }

void aimScenes() {
  // The scenes' clears stay there too.
  const ScreenArea area = sceneArea();
  glViewport(area.x, area.y, area.width, area.height);
  glScissor(area.x, area.y, area.width, area.height);
  glEnable(GL_SCISSOR_TEST);
  // The wire-frames' width follows the area's height.
  PictureLook look = pictureLook;
  look.lineScale = pagePictureLook().lineScale;
  choosePictureLook(look);
  picture.aimed = area;
  picture.live = true;
}

void keepScenesAimed() {
  if (!picture.live) return;
  const ScreenArea area = sceneArea();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[0] != area.x || viewport[1] != area.y || viewport[2] != area.width || viewport[3] != area.height) {
    glViewport(area.x, area.y, area.width, area.height);
  }
}

void pageReshape(int, int) {
  const ScreenArea area = sceneArea();
  reshape(area.width, area.height); // the projection for its shape, at the buffer's corner
  aimScenes();
}

void pageScreenChanged() {
  if (pageScreen.enhanced && picture.live && !showEnded) {
    const ScreenArea area = sceneArea();
    // Only a new area: a reshape starts the scenes' matrices afresh.
    const ScreenArea& aimed = picture.aimed;
    if (area.x != aimed.x || area.y != aimed.y || area.width != aimed.width || area.height != aimed.height) {
      pageReshape(0, 0);
    }
  }
  present(false);
}

PictureLook pagePictureLook() {
  PictureLook look;
  if (!pageScreen.enhanced) return look;
  look.smooth = true;
  look.mipmaps = false;
  const int height = pictureArea().height;
  look.lineScale = height > 0 ? static_cast<float>(height) / showHeight : 1.0f;
  return look;
}

void choosePagePicture(bool enhanced) {
  if (enhanced == pageScreen.enhanced || !picture.live || showEnded) return;
  if (enhanced) loadFinerPictures();
  setPageEnhanced(enhanced);
  // Nothing of the other picture stays: its bars, its corner, its depth.
  {
    const GlStateKeeper kept(switchKept);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  picture.shown = false; // the corner's copy is of the other picture
  pageReshape(0, 0);
  choosePictureLook(pagePictureLook());
  reportGlErrors("in switching the picture");
}

void presentPageFrame() { present(true); }

bool texturingOn() { return textureTwoDEnabled() != 0; }

void keepShowPixels() {
  if (!picture.live || showEnded) return;
  if (pageScreen.enhanced) {
    picture.kept.clear();
    return;
  }
  const ScreenArea corner = showCorner();
  const std::size_t row = static_cast<std::size_t>(showWidth) * 3;
  std::vector<unsigned char> rgba(static_cast<std::size_t>(showWidth) * showHeight * 4);
  glReadPixels(corner.x, corner.y, corner.width, corner.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  picture.kept.resize(row * showHeight);
  // GL counts rows from the bottom.
  for (int y = 0; y < showHeight; ++y) {
    const unsigned char* from = &rgba[static_cast<std::size_t>(showHeight - 1 - y) * showWidth * 4];
    unsigned char* to = &picture.kept[static_cast<std::size_t>(y) * row];
    for (int x = 0; x < showWidth; ++x) {
      to[x * 3] = from[x * 4];
      to[x * 3 + 1] = from[x * 4 + 1];
      to[x * 3 + 2] = from[x * 4 + 2];
    }
  }
}

const unsigned char* keptShowPixels() { return picture.kept.empty() ? nullptr : picture.kept.data(); }
