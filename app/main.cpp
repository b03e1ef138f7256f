// Wordwheel: the program a player starts.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/FrameLoop.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    const auto startedAt = app::App::Clock::now();
    app::Options options;
    try {
        options = app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::CommandLineError& e) {
        std::cerr << "wordwheel: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << app::CommandLine::usage();
        return 0;
    }
    auto program = std::make_unique<app::App>(std::move(options), startedAt);
    if (!program->start()) return program->startExitCode();
    return app::runFrames(std::move(program));
}
