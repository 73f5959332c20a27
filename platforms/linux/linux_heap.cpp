// The software GL driver allocates and frees blocks of hundreds of kilobytes
// in every draw (vertex stores, binned commands). With the C library's
// defaults a freed block at the top of the heap is given back to the system,
// and a large one is mapped and unmapped on its own, so the next draw faults
// every page in afresh: in the wire-frame and particle scenes that cost more
// than the drawing itself. Kept in the process, the blocks are reused; the
// peak is what the largest frame needs, as before.
#include "core/platform.h"

#include <malloc.h>

namespace {
// The largest threshold the C library accepts on 64-bit systems; a fixed
// value also stops it from moving the trim threshold on its own.
constexpr int mapAbove = 32 * 1024 * 1024;
constexpr int trimAbove = 64 * 1024 * 1024;
} // namespace

void keepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, mapAbove);
  mallopt(M_TRIM_THRESHOLD, trimAbove);
}
