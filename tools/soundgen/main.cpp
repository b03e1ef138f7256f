// Writes the game's six sound effects and its music loop as WAV files into the folder given
// on the command line.
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/soundgen/Music.h"
#include "tools/soundgen/Synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ww_soundgen OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const std::string& name : soundgen::effectNames())
            soundgen::makeEffect(name).writeWav(folder / (name + ".wav"));
        soundgen::makeMusic().writeWav(folder / "music.wav");
    } catch (const std::exception& e) {
        std::cerr << "ww_soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
