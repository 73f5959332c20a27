// The libraries under SDL that write to standard error on their own: the log
// is the program's alone. Each system has its own file.
#pragma once

// Silences the library behind the output SDL has just opened, if it talks.
// Called right after SDL's audio subsystem came up.
void quietOutputLibrary();
