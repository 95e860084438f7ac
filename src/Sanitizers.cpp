// What the sanitisers need of the program.

#if defined(__SANITIZE_ADDRESS__)

extern "C" {

/// GCC 12's runtime guesses the bounds of a loaded library's thread-local block from its address. Now and then the
/// guess is wild, and the leak check crashes at exit. The blocks are still scanned, as the loader's allocations.
const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

const char* __lsan_default_options() { return "print_suppressions=0"; }

/// Under X11 the desktop's message bus keeps a block for good.
const char* __lsan_default_suppressions() { return "leak:libdbus-1"; }

/// Libraries stay loaded. Otherwise all that the graphics driver's globals point to would count as leaked.
int dlclose(void*) { return 0; }
}

#endif
