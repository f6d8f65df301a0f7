/* Preloaded into both programs bench/first_frame/desktop.py times: the moment the first
   SDL_GL_SwapWindow returns (CLOCK_MONOTONIC, in nanoseconds) is written to the file that
   SNOW_FIRST_SWAP_FILE names. The whole process's time also holds what a program does after
   its first picture (the game closes its sound device, whose thread SDL lets drain for two
   buffers); this is the first picture alone, taken the same way for both programs. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef void (*swap_fn)(SDL_Window*);

void SDL_GL_SwapWindow(SDL_Window* window) {
    static swap_fn next = NULL;
    static int swapped = 0;
    if (!next) {
        void* found = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        memcpy(&next, &found, sizeof next); /* an object pointer to a function's, as POSIX allows */
    }
    if (next) next(window);
    if (swapped++) return;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    const char* path = getenv("SNOW_FIRST_SWAP_FILE");
    FILE* f = path ? fopen(path, "w") : NULL;
    if (!f) return;
    fprintf(f, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    fclose(f);
}
