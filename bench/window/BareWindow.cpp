// The yardstick for the game's start-up: a bare SDL window opened the way the game opens
// its own (same size and flags, the same choice of renderer), cleared and presented once.
// With --texture it also copies a 1080 x 1920 target texture into the window, as every
// frame of the game does: a display that draws in software compiles its texture path on
// that first copy.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
    const bool texture = argc > 1 && std::strcmp(argv[1], "--texture") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_DisplayMode mode;
    const bool sixtyHz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                                               (sixtyHz ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (texture) {
        SDL_Texture* screen = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1080, 1920);
        if (!screen) return 1;
        SDL_SetRenderTarget(renderer, screen);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderClear(renderer);
        const SDL_Rect letterbox{0, 0, 540, 960};
        SDL_RenderCopy(renderer, screen, nullptr, &letterbox);
    }
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
