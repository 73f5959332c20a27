// Compiled into every program of the sanitizer build (see CMakeLists.txt):
// the runtime's defaults, under whatever ASAN_OPTIONS the caller sets.
//
// intercept_tls_get_addr=0: the runtime of this compiler records each block
// of dynamic thread-local storage it sees handed out by __tls_get_addr, for
// the leak check to scan. It still sizes a block by the rules of C libraries
// older than 2.25, which mapped such blocks with a header in front: a block
// whose address lies 16 bytes past a page boundary is taken for one of those,
// and the header it reads is the allocator's own chunk header. The range
// recorded is nonsense (about 0xf90 to 0x1800002000), and the leak check's
// thread tracer dies of a segmentation fault when it scans it at exit. Here
// the C library allocates these blocks with malloc, so where one lands
// depends on the heap; the GL driver's compiler library (dlopen'd) has one,
// and the whole programs hit the fault in about one run in four.
// Without the interception these blocks are plain heap blocks, reached
// through the thread's table of them like any other; the check only loses
// roots, so it may report more, never less.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
