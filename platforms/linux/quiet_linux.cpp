// On Linux SDL plays through libasound and SDL_mixer decodes MP3 with
// libmpg123; both report on standard error unless told not to.
#include "core/platform.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace {

void discardAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

// libasound reports a missing sound card on standard error by itself. SDL
// loads it at run time, so its error handler is reached the same way.
void quietOutputLibrary() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::strcmp(driver, "alsa") != 0) return;
  void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(discardAlsaError);
  dlclose(library);
}

// libmpg123, SDL_mixer's MP3 decoder here, comments on damaged MP3 data on
// standard error unless each decoder handle is told to keep quiet, and
// SDL_mixer does not tell it. The program defines the function that creates
// the handles, so SDL_mixer's calls come here, and passes them on.
extern "C" void* mpg123_new(const char* decoder, int* error) {
  using New = void* (*)(const char*, int*);
  using Param = int (*)(void*, int, long, double);
  static const New realNew = reinterpret_cast<New>(dlsym(RTLD_NEXT, "mpg123_new"));
  static const Param setParam = reinterpret_cast<Param>(dlsym(RTLD_NEXT, "mpg123_param"));
  if (realNew == nullptr) {
    if (error != nullptr) *error = -1; // MPG123_ERR
    return nullptr;
  }
  void* handle = realNew(decoder, error);
  constexpr int addFlags = 2; // MPG123_ADD_FLAGS
  constexpr long quiet = 0x20; // MPG123_QUIET
  if (handle != nullptr && setParam != nullptr) setParam(handle, addFlags, quiet, 0.0);
  return handle;
}
