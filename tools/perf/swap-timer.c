// Preloaded into the desktop game and the box probe alike, so both frame
// times are taken the same way: the time between consecutive buffer swaps.
// At exit it prints one line,
//   SWAP_TIMER frames=N mean_ms=M p99_ms=P
// over every interval after the first few (start-up, first uses).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kSkipped = 10, kMaxFrames = 1 << 16 };

static double intervals[kMaxFrames];
static int count;
static int swaps;
static double last;

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void SDL_GL_SwapWindow(void* window) {
  static void (*next)(void*);
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  next(window);
  const double now = NowMs();
  if (++swaps > kSkipped + 1 && count < kMaxFrames) intervals[count++] = now - last;
  last = now;
}

static int Ascending(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

__attribute__((destructor)) static void Report(void) {
  if (count == 0) return;
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += intervals[i];
  qsort(intervals, count, sizeof intervals[0], Ascending);
  int at = (int)(0.99 * count);
  if (at >= count) at = count - 1;
  fprintf(stderr, "SWAP_TIMER frames=%d mean_ms=%.3f p99_ms=%.3f\n", count, sum / count, intervals[at]);
}
