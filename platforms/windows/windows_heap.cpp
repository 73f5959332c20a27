// The Linux programs keep freed memory for the software GL driver, which
// allocates and frees large blocks in every draw. On Windows a GL driver
// keeps its own memory, and under Wine the host's software driver allocates
// from the host's C library, out of this program's reach. The Windows heap
// offers no threshold to move: there is nothing to set.
#include "core/platform.h"

void keepFreedMemory() {}
