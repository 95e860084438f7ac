// Settings that the sanitisers ask the program for as it starts.

#if defined(__SANITIZE_ADDRESS__)

extern "C" {

const char* __ubsan_default_options() { return "print_stacktrace=1"; }
const char* __lsan_default_options() { return "print_suppressions=0"; }

/// The graphics driver keeps a few blocks for good.
const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libEGL_mesa\nleak:libLLVM\nleak:libdbus-1\n"; }

/// Libraries stay loaded. Otherwise all that their globals point to would count as leaked, by a module with no name.
int dlclose(void*) { return 0; }
}

#endif
