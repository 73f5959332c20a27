// WebAssembly memory only grows and is never handed back, so there is no
// policy to set: freed blocks are always reused.
#include "host/heap_policy.h"

void keepFreedMemory() {}
