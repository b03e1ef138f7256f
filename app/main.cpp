// Wordwheel: the program a player starts.
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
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
    app::App program(std::move(options), startedAt);
    return program.run();
}
