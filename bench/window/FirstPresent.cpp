// Preloaded (LD_PRELOAD) into a program whose start-up is measured: at its first
// SDL_RenderPresent it writes the monotonic clock, in nanoseconds, to the file descriptor
// named by KORVANE_FIRST_PRESENT_FD and ends the process at once. The game and the bare
// window are timed by the same hook, so neither gains from how it is observed.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* fd = std::getenv("KORVANE_FIRST_PRESENT_FD")) {
        char line[32];
        const int n = std::snprintf(line, sizeof line, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        if (n > 0 && write(std::atoi(fd), line, size_t(n)) < 0) _exit(3);
    }
    _exit(0);
}
