// How the process keeps the memory it frees.
#pragma once

// Keeps freed heap memory in the process for reuse instead of handing it back
// to the system. Call first thing in main, before the display is opened.
void keepFreedMemory();
