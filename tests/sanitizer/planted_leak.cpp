// Linked into vorexwin_planted_leak, a copy of vorexwin for the test that
// shows the leak check catches a leak of the project's own (see
// tests/program/leak_check.sh). With VOREX_PLANT_LEAK set, the first frame
// allocates plantedLeakBytes bytes and drops every pointer to them. It
// happens inside GLUT's display callback, where every allocation the show
// makes on its way happens: a suppression that named GLUT would hide it.
#include <GL/freeglut.h>

#include <cstddef>
#include <cstdlib>

// The linker's --wrap=glutDisplayFunc sends the program's call here.
extern "C" void __real_glutDisplayFunc(void (*display)());

namespace {
// An odd size, so the test can tell this leak from any other.
constexpr std::size_t plantedLeakBytes = 4321;

void (*showDisplay)() = nullptr;
bool firstFrameDone = false;

__attribute__((noinline)) void plantLeak() {
  void* volatile block = std::malloc(plantedLeakBytes);
  block = nullptr;
}

// Clears the stack below the caller, where the allocation ran, so no stale
// copy of the block's address is left for the check's conservative scan.
// Not instrumented: the array must be on the real stack.
__attribute__((noinline, no_sanitize_address)) void clearStackBelow() {
  volatile unsigned char scratch[256 * 1024];
  for (std::size_t i = 0; i < sizeof scratch; ++i) scratch[i] = 0;
}

void displayWithPlantedLeak() {
  if (!firstFrameDone) {
    firstFrameDone = true;
    if (std::getenv("VOREX_PLANT_LEAK") != nullptr) {
      plantLeak();
      clearStackBelow();
    }
  }
  showDisplay();
}
} // namespace

extern "C" void __wrap_glutDisplayFunc(void (*display)()) {
  showDisplay = display;
  __real_glutDisplayFunc(displayWithPlantedLeak);
}
