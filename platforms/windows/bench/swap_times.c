/* Notes when a program puts a frame on its X window: loaded with LD_PRELOAD
 * into a GL program on Mesa's software renderer, whose buffer swap is an
 * XShmPutImage (or XPutImage) of the whole window. Under Wine the host's
 * Mesa does the same for the Windows program. One line per put image,
 * "<monotonic seconds> <width> <height>", appended to the file that
 * VOREX_SWAP_LOG names, after a line "<monotonic seconds> start" for every
 * process that loads it (under Wine the launcher's process comes first). */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void note(const char* what) {
  static int log = -2;
  if (log == -2) {
    const char* name = getenv("VOREX_SWAP_LOG");
    log = name ? open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }
  if (log < 0) return;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[80];
  int n = snprintf(line, sizeof line, "%lld.%09ld %s\n", (long long)now.tv_sec, now.tv_nsec, what);
  if (n > 0 && write(log, line, (size_t)n) < 0) log = -1;
}

static void noteImage(unsigned width, unsigned height) {
  char size[32];
  snprintf(size, sizeof size, "%u %u", width, height);
  note(size);
}

__attribute__((constructor)) static void noteStart(void) { note("start"); }

Bool XShmPutImage(Display* display, Drawable d, GC gc, XImage* image, int src_x, int src_y, int dest_x,
                  int dest_y, unsigned int width, unsigned int height, Bool send_event) {
  static Bool (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned, Bool);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "XShmPutImage");
  noteImage(width, height);
  return real(display, d, gc, image, src_x, src_y, dest_x, dest_y, width, height, send_event);
}

int XPutImage(Display* display, Drawable d, GC gc, XImage* image, int src_x, int src_y, int dest_x, int dest_y,
              unsigned int width, unsigned int height) {
  static int (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "XPutImage");
  noteImage(width, height);
  return real(display, d, gc, image, src_x, src_y, dest_x, dest_y, width, height);
}
