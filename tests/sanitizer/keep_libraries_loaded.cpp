// Compiled into every program of the sanitizer build (see CMakeLists.txt).
//
// The leak checker runs when the process ends. By then the GL driver has
// usually been unloaded (freeglut closes the X display from an exit handler,
// eglTerminate releases the EGL display), and the allocations the driver
// keeps show up as leaks "from an unknown module" that no suppression in
// tests/support/lsan.supp can name. The program's own dlclose, which every
// library's call binds to, keeps each library loaded instead, so the
// checker sees where every allocation came from.
extern "C" int dlclose(void*) { return 0; }
