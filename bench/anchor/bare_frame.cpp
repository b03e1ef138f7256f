// The anchor the front-end benchmarks compare with: a bare SDL program that shows one
// picture (a screenshot of the game's own frame) in a window like the game's, with the same
// video, renderer and audio start, and nothing else.
//   ww_bare_frame PICTURE.png FRAMES   draws FRAMES frames at 60 a second, then ends
//   ww_bare_frame PICTURE.png idle     draws once, then waits for events until it is quit
// WW_BARE_FULLSCREEN=1 opens it full screen.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ww_bare_frame PICTURE.png FRAMES|idle\n");
        return 2;
    }
    const bool idle = std::strcmp(argv[2], "idle") == 0;
    const long frames = idle ? 1 : std::strtol(argv[2], nullptr, 10);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    // As the game does headless: the software renderer's frame stays in memory.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video != nullptr && (SDL_strcmp(video, "offscreen") == 0 || SDL_strcmp(video, "dummy") == 0))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool fullscreen = SDL_getenv("WW_BARE_FULLSCREEN") != nullptr;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    SDL_Window* window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                              (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_Texture* picture = renderer != nullptr ? IMG_LoadTexture(renderer, argv[1]) : nullptr;
    if (picture == nullptr) {
        std::fprintf(stderr, "ww_bare_frame: %s\n", SDL_GetError());
        return 1;
    }
    bool running = true;
    for (long i = 0; i < frames && running; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
            if (e.type == SDL_QUIT) running = false;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (i + 1 < frames) SDL_Delay(16);
    }
    while (idle && running) {
        SDL_Event e;
        if (SDL_WaitEvent(&e) != 0 && e.type == SDL_QUIT) running = false;
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    if (audio != 0) SDL_CloseAudioDevice(audio);
    SDL_Quit();
    return 0;
}
