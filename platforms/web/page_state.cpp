/*
 * Watches the GL state around the page's presenter. Each row of stateReads names one piece of
 * state and how to read it, and readState turns any row into a list of doubles.
 * presentWatchingState reads every row before and after presentPageFrame and marks a row in
 * changed when the two lists differ. Nothing here clears a mark, so the marks gather over every
 * frame presented. presenterChanges joins the marked rows' names into one string.
 */
#include "platforms/web/page_state.h"

#include <GL/gl.h>
// GL_BLEND_SRC_RGB and the like are GL 1.4.
#include <GL/glext.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platforms/web/page_present.h"

namespace {

// The GL state the scenes may leave for the next frame, listed apart from
// the presenter's own list of what it sets back.
enum class StateKind { switchedOn, floats, integers, booleans, textureMode, textureFilters, texturing };

// One piece of state: the name presenterChanges reports, how readState reads it, the GL enum it
// asks for, and how many values it gives. The count must stay within 16, the size of readState's
// scratch arrays.
struct StateRead {
  const char* name;
  StateKind kind;
  GLenum what;
  int count;
};

// The order of the rows matters only to changed, which is indexed by row. In the last row
// GL_TEXTURE_2D is the target whose filters are read, not a capability to test.
constexpr StateRead stateReads[] = {
    {"GL_DEPTH_TEST", StateKind::switchedOn, GL_DEPTH_TEST, 1},
    {"GL_BLEND", StateKind::switchedOn, GL_BLEND, 1},
    {"GL_CULL_FACE", StateKind::switchedOn, GL_CULL_FACE, 1},
    {"GL_SCISSOR_TEST", StateKind::switchedOn, GL_SCISSOR_TEST, 1},
    {"GL_ALPHA_TEST", StateKind::switchedOn, GL_ALPHA_TEST, 1},
    {"GL_LIGHTING", StateKind::switchedOn, GL_LIGHTING, 1},
    {"GL_FOG", StateKind::switchedOn, GL_FOG, 1},
    {"GL_TEXTURE_2D", StateKind::texturing, GL_TEXTURE_2D, 1},
    {"GL_MODELVIEW_MATRIX", StateKind::floats, GL_MODELVIEW_MATRIX, 16},
    {"GL_PROJECTION_MATRIX", StateKind::floats, GL_PROJECTION_MATRIX, 16},
    {"GL_TEXTURE_MATRIX", StateKind::floats, GL_TEXTURE_MATRIX, 16},
    {"GL_ALPHA_TEST_REF", StateKind::floats, GL_ALPHA_TEST_REF, 1},
    {"GL_VIEWPORT", StateKind::floats, GL_VIEWPORT, 4},
    {"GL_SCISSOR_BOX", StateKind::floats, GL_SCISSOR_BOX, 4},
    {"GL_COLOR_CLEAR_VALUE", StateKind::floats, GL_COLOR_CLEAR_VALUE, 4},
    {"GL_DEPTH_CLEAR_VALUE", StateKind::floats, GL_DEPTH_CLEAR_VALUE, 1},
    {"GL_LINE_WIDTH", StateKind::floats, GL_LINE_WIDTH, 1},
    {"GL_MATRIX_MODE", StateKind::integers, GL_MATRIX_MODE, 1},
    {"GL_ALPHA_TEST_FUNC", StateKind::integers, GL_ALPHA_TEST_FUNC, 1},
    {"GL_TEXTURE_BINDING_2D", StateKind::integers, GL_TEXTURE_BINDING_2D, 1},
    {"GL_ACTIVE_TEXTURE", StateKind::integers, GL_ACTIVE_TEXTURE, 1},
    {"GL_BLEND_SRC_RGB", StateKind::integers, GL_BLEND_SRC_RGB, 1},
    {"GL_BLEND_DST_RGB", StateKind::integers, GL_BLEND_DST_RGB, 1},
    {"GL_BLEND_SRC_ALPHA", StateKind::integers, GL_BLEND_SRC_ALPHA, 1},
    {"GL_BLEND_DST_ALPHA", StateKind::integers, GL_BLEND_DST_ALPHA, 1},
    {"GL_DEPTH_FUNC", StateKind::integers, GL_DEPTH_FUNC, 1},
    {"GL_CULL_FACE_MODE", StateKind::integers, GL_CULL_FACE_MODE, 1},
    {"GL_FRONT_FACE", StateKind::integers, GL_FRONT_FACE, 1},
    {"GL_UNPACK_ALIGNMENT", StateKind::integers, GL_UNPACK_ALIGNMENT, 1},
    {"GL_PACK_ALIGNMENT", StateKind::integers, GL_PACK_ALIGNMENT, 1},
    {"GL_COLOR_WRITEMASK", StateKind::booleans, GL_COLOR_WRITEMASK, 4},
    {"GL_DEPTH_WRITEMASK", StateKind::booleans, GL_DEPTH_WRITEMASK, 1},
    {"GL_TEXTURE_ENV_MODE", StateKind::textureMode, GL_TEXTURE_ENV_MODE, 1},
    {"the bound texture's filters", StateKind::textureFilters, GL_TEXTURE_2D, 2},
};

// Every kind comes back as doubles, so one comparison serves them all. Values a kind does not fill
// stay 0; GL_VIEWPORT, for example, fills four: x, y, width and height.
std::vector<double> readState(const StateRead& read) {
  std::vector<double> values(static_cast<std::size_t>(read.count), 0.0);
  GLfloat floats[16] = {};
  GLint integers[16] = {};
  GLboolean booleans[16] = {};
  switch (read.kind) {
  case StateKind::switchedOn: values[0] = glIsEnabled(read.what); break;
  // Texturing is taken from the presenter's texturingOn, not from glIsEnabled.
  case StateKind::texturing: values[0] = texturingOn() ? 1.0 : 0.0; break;
  case StateKind::floats:
    glGetFloatv(read.what, floats);
    for (int i = 0; i < read.count; ++i) values[i] = floats[i];
    break;
  case StateKind::integers:
    glGetIntegerv(read.what, integers);
    for (int i = 0; i < read.count; ++i) values[i] = integers[i];
    break;
  case StateKind::booleans:
    glGetBooleanv(read.what, booleans);
    for (int i = 0; i < read.count; ++i) values[i] = booleans[i];
    break;
  case StateKind::textureMode:
    glGetTexEnviv(GL_TEXTURE_ENV, read.what, integers);
    values[0] = integers[0];
    break;
  case StateKind::textureFilters:
    // With no texture bound, both filter values stay 0 on each read and compare equal.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, integers);
    if (integers[0] == 0) break; // none bound: nothing of the scenes' to keep
    // The min filter overwrites integers[0], the binding read just above, which is no longer
    // needed.
    glGetTexParameteriv(read.what, GL_TEXTURE_MIN_FILTER, &integers[0]);
    glGetTexParameteriv(read.what, GL_TEXTURE_MAG_FILTER, &integers[1]);
    values[0] = integers[0];
    values[1] = integers[1];
    break;
  }
  return values;
}

// The number of rows; it sizes changed and bounds the loops below.
constexpr std::size_t stateReadCount = sizeof(stateReads) / sizeof(stateReads[0]);

bool changed[stateReadCount] = {}; // by stateReads' rows

} // namespace

// The second pass reads the rows in the same order as the first, so before[i] belongs to
// stateReads[i]. Vectors of doubles compare exactly, so any difference at all marks the row.
void presentWatchingState() {
  std::vector<std::vector<double>> before;
  for (const StateRead& read : stateReads) before.push_back(readState(read));
  presentPageFrame();
  for (std::size_t i = 0; i < stateReadCount; ++i) {
    if (readState(stateReads[i]) != before[i]) changed[i] = true;
  }
}

// The string is static and cleared on each call, so the pointer stays good until the next call
// overwrites it. With rows 0 and 2 marked the result is "GL_DEPTH_TEST, GL_CULL_FACE".
const char* presenterChanges() {
  static std::string names;
  names.clear();
  for (std::size_t i = 0; i < stateReadCount; ++i) {
    if (changed[i]) names += (names.empty() ? "" : ", ") + std::string(stateReads[i].name);
  }
  return names.c_str();
}
