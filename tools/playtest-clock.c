// Loaded into a game that tools/playtest stops between turns, so that the game sees no time pass while it stood
// still: its steady clocks run behind the real ones by the time it spent stopped. Without it, the first frame after a
// stop is as long as the stop (capped by the engine), and the render scale takes it for a slow machine.
//
// PLAYTEST_STOPPED_FILE names a file that holds the nanoseconds stopped so far, as decimal text; the console
// rewrites it in place, only while the game is stopped.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

static int (*real_clock_gettime)(clockid_t, struct timespec*);
static const volatile char* stopped_text;

__attribute__((constructor)) static void start(void) {
  real_clock_gettime = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
  const char* path = getenv("PLAYTEST_STOPPED_FILE");
  if (!path) return;
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return;
  void* page = mmap(NULL, 4096, PROT_READ, MAP_SHARED, file, 0);
  close(file);
  if (page != MAP_FAILED) stopped_text = page;
}

static long long stopped_so_far(void) {
  char text[24];
  for (int i = 0; i < 23; ++i) text[i] = stopped_text[i];
  text[23] = 0;
  return strtoll(text, NULL, 10);
}

static int steady(clockid_t clock) {
  return clock == CLOCK_MONOTONIC || clock == CLOCK_MONOTONIC_RAW || clock == CLOCK_MONOTONIC_COARSE ||
         clock == CLOCK_BOOTTIME;
}

int clock_gettime(clockid_t clock, struct timespec* time) {
  if (!real_clock_gettime) start();
  if (!stopped_text || !steady(clock)) return real_clock_gettime(clock, time);
  // The file changes only while the game stands still, so a stop between the clock and the file shows as a change of
  // the file: read again, or that one reading would run ahead by the whole stop and the next would run back.
  long long stopped;
  int result;
  do {
    stopped = stopped_so_far();
    result = real_clock_gettime(clock, time);
  } while (result == 0 && stopped_so_far() != stopped);
  if (result != 0 || stopped <= 0) return result;
  const long long nanoseconds = time->tv_sec * 1000000000LL + time->tv_nsec - stopped;
  time->tv_sec = nanoseconds / 1000000000LL;
  time->tv_nsec = nanoseconds % 1000000000LL;
  return result;
}
