// Wordwheel: the program a player starts.
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/FrameLoop.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    const auto startedAt = app::App::Clock::now();
#if defined(__GLIBC__)
    // Pictures and texts are textures of up to a few megabytes that come and go with the
    // screens. A fixed threshold keeps each of them in its own mapping, given back when it
    // is freed; glibc would otherwise raise the threshold after the first one freed and
    // keep the rest in a heap that does not shrink. One arena for the audio thread too.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
    app::Options options;
    try {
        options = app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::CommandLineError& e) {
        std::cerr << "wordwheel: " << e.what() << "\n";
        return app::endBeforeFrames(2);
    }
    if (options.help) {
        std::cout << app::CommandLine::usage();
        return app::endBeforeFrames(0);
    }
    return app::runFrames(std::make_unique<app::App>(std::move(options), startedAt));
}
