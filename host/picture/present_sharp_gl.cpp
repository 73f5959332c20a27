// The even scaling in one pass, where the GL runs fragment programs (GLSL
// 1.10, GL 2.0): one linearly filtered draw of the corner's copy into the
// area, its texture coordinates bent inside each show pixel so that it
// gives the two steps' picture (the show made a whole multiple larger by
// the nearest texel, then scaled smoothly): a show pixel's inside is flat,
// and only the last of its whole-multiple display pixels blends into the
// next, as far as the smooth step would. Costs one linear pass over the
// area instead of two draws and a copy.
#include <GL/gl.h>
// Shaders are GL 2.0, found by name: the Windows GL library exports only 1.1.
#include <GL/glext.h>

#include "host/picture/present.h"

namespace {

// Where the two steps would sample their first picture, p in its texels
// less a half, so that floor(p) is the texel on its left: inside a show
// pixel's square both neighbours are that show pixel, and only at the last
// texel of a square does the blend reach into the next show pixel, by p's
// fraction. The same in show texels: the show pixel's centre, plus that
// fraction at the last texel. Clamped at the edges as the first picture is.
constexpr const char* sharpSource = R"(#version 110
uniform sampler2D show;
uniform vec2 showSize;
uniform float multiple;
void main() {
  vec2 p = gl_TexCoord[0].st * showSize * multiple - 0.5;
  vec2 k = floor(p);
  vec2 square = floor((k + 0.5) / multiple);
  vec2 last = step(multiple - 1.5, k - square * multiple);
  gl_FragColor = texture2D(show, (square + 0.5 + last * (p - k)) / showSize);
}
)";

struct ShaderCalls {
  PFNGLCREATESHADERPROC createShader = nullptr;
  PFNGLSHADERSOURCEPROC shaderSource = nullptr;
  PFNGLCOMPILESHADERPROC compileShader = nullptr;
  PFNGLGETSHADERIVPROC getShaderiv = nullptr;
  PFNGLDELETESHADERPROC deleteShader = nullptr;
  PFNGLCREATEPROGRAMPROC createProgram = nullptr;
  PFNGLATTACHSHADERPROC attachShader = nullptr;
  PFNGLLINKPROGRAMPROC linkProgram = nullptr;
  PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
  PFNGLUSEPROGRAMPROC useProgram = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
  PFNGLUNIFORM1IPROC uniform1i = nullptr;
  PFNGLUNIFORM1FPROC uniform1f = nullptr;
  PFNGLUNIFORM2FPROC uniform2f = nullptr;
};

struct SharpProgram {
  ShaderCalls calls;
  GLuint program = 0;
  GLint multiple = -1; // uniform locations
  bool tried = false;
  bool ready = false;
};

SharpProgram sharp;

template <typename Function>
bool find(Function& function, const char* name) {
  function = reinterpret_cast<Function>(showPresenter.findGlFunction(name));
  return function != nullptr;
}

// A finder may hand out names the context does not serve: the version is
// asked first.
bool contextRunsShaders() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version != nullptr && version[0] >= '2' && version[0] <= '9' && version[1] == '.';
}

bool findCalls(ShaderCalls& c) {
  return find(c.createShader, "glCreateShader") && find(c.shaderSource, "glShaderSource") &&
         find(c.compileShader, "glCompileShader") && find(c.getShaderiv, "glGetShaderiv") &&
         find(c.deleteShader, "glDeleteShader") && find(c.createProgram, "glCreateProgram") &&
         find(c.attachShader, "glAttachShader") && find(c.linkProgram, "glLinkProgram") &&
         find(c.getProgramiv, "glGetProgramiv") && find(c.useProgram, "glUseProgram") &&
         find(c.getUniformLocation, "glGetUniformLocation") && find(c.uniform1i, "glUniform1i") &&
         find(c.uniform1f, "glUniform1f") && find(c.uniform2f, "glUniform2f");
}

bool buildProgram() {
  const ShaderCalls& c = sharp.calls;
  const GLuint shader = c.createShader(GL_FRAGMENT_SHADER);
  if (shader == 0) return false;
  c.shaderSource(shader, 1, &sharpSource, nullptr);
  c.compileShader(shader);
  GLint compiled = GL_FALSE;
  c.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    c.deleteShader(shader);
    return false;
  }
  sharp.program = c.createProgram();
  c.attachShader(sharp.program, shader);
  c.linkProgram(sharp.program);
  c.deleteShader(shader); // kept by the program while attached
  GLint linked = GL_FALSE;
  c.getProgramiv(sharp.program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) return false;
  // The sampler and the show's size never change.
  c.useProgram(sharp.program);
  c.uniform1i(c.getUniformLocation(sharp.program, "show"), 0);
  c.uniform2f(c.getUniformLocation(sharp.program, "showSize"), static_cast<float>(showWidth),
              static_cast<float>(showHeight));
  sharp.multiple = c.getUniformLocation(sharp.program, "multiple");
  c.useProgram(0);
  return true;
}

} // namespace

bool readySharpScaling() {
  // Without a finder nothing can be found yet: tried when one is given.
  if (!showPresenter.onePass || showPresenter.findGlFunction == nullptr) return false;
  if (sharp.tried) return sharp.ready;
  sharp.tried = true;
  sharp.ready = contextRunsShaders() && findCalls(sharp.calls) && buildProgram();
  return sharp.ready;
}

void drawSharpScaled(const EvenScale& scale) {
  sharp.calls.useProgram(sharp.program);
  sharp.calls.uniform1f(sharp.multiple, static_cast<float>(scale.multiple));
  drawBoundTexture(scale.area);
  sharp.calls.useProgram(0);
}
