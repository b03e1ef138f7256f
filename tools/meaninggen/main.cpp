// meaninggen: makes the game's dictionary asset from the level file and WordNet.
#include <iostream>
#include <string>
#include <vector>

#include "tools/levelkit/CommandLine.h"
#include "tools/levelkit/LevelFileReader.h"
#include "tools/levelkit/MeaningsFile.h"
#include "tools/levelkit/TextFile.h"
#include "tools/levelkit/WordNet.h"

namespace {

// Takes the stream as a parameter so that --help can print to standard output, while the same
// function is handed to args.unknown for an unrecognised option. The directory macros must expand
// to string literals, because they are joined to the neighbouring text at compile time.
void usage(std::ostream& out) {
    out << "usage: meaninggen [options]\n"
           "Writes one or two short WordNet senses for every answer and extra word of the level\n"
           "file, the meaning card's dictionary. The same level file and WordNet give the same\n"
           "bytes.\n"
           "\n"
           "  --levels FILE   the level file (default " WW_ASSET_TEXT_DIR "/levels.xml)\n"
           "  --daily FILE    the daily puzzles' pool, whose words are looked up too (default\n"
           "                  " WW_ASSET_TEXT_DIR "/daily.xml; \"none\" for no pool)\n"
           "  --glosses FILE  the designer's own glosses, which replace WordNet's senses (default\n"
           "                  " WW_TOOLS_DIR "/meaninggen/glosses.txt)\n"
           "  --wordnet DIR   WordNet's database (default /usr/share/wordnet, Debian package\n"
           "                  wordnet-base; scripts/levels-setup.sh installs it)\n"
           "  --output FILE   where to write (default: standard output); the shipped one is\n"
           "                  " WW_ASSET_TEXT_DIR "/meanings.txt\n"
           "  --help          this text\n";
}

}  // namespace

// Reads the options, loads the level files, builds the whole dictionary text in memory and only
// then writes it. An unreadable level file, or an exception while loading WordNet or the glosses,
// thus ends the run with status 1 before writeOrPrint is called.
int main(int argc, char** argv) {
    std::string levels = WW_ASSET_TEXT_DIR "/levels.xml";
    std::string daily = WW_ASSET_TEXT_DIR "/daily.xml";
    std::string glosses = WW_TOOLS_DIR "/meaninggen/glosses.txt";
    std::string wordnet = levelkit::WordNet::kDefaultDir;
    std::string output;
    levelkit::CommandLine args("meaninggen", argc, argv);
    while (args.next()) {
        // Help ends the run at once, so options after it are not read and no file is opened.
        if (args.isHelp()) {
            usage(std::cout);
            return 0;
        } else if (args.is("--levels")) {
            levels = args.value();
        } else if (args.is("--daily")) {
            daily = args.value();
        } else if (args.is("--glosses")) {
            glosses = args.value();
        } else if (args.is("--wordnet")) {
            wordnet = args.value();
        } else if (args.is("--output")) {
            output = args.value();
        } else {
            return args.unknown(usage);
        }
    }
    try {
        std::vector<levelkit::LevelFileContent> files;
        // The level file comes first, then the daily pool. "none" skips whichever path holds it,
        // not just the pool.
        for (const std::string& path : {levels, daily}) {
            if (path == "none") continue;
            const auto read = levelkit::LevelFileReader::readFile(path);
            if (!read.ok) {
                std::cerr << "meaninggen: " << path << ": " << read.error << "\n";
                return 1;
            }
            files.push_back(levelkit::LevelFileReader::toContent(read.file));
        }
        const auto words = levelkit::MeaningsFile::wordsOf(files);
        const auto text = levelkit::MeaningsFile::write(
            words, levelkit::WordNet::load(wordnet),
            levelkit::MeaningsFile::parseGlosses(levelkit::readTextFile(glosses, "glosses")));
        if (!levelkit::writeOrPrint("meaninggen", output, text)) return 1;
        std::size_t lines = 0;
        // Counts lines that do not start with '#'. For "# note\ncat\n" the '#' is passed over, the
        // newline sets lineStart again and 'c' counts, giving 1; the final newline adds nothing
        // because no character follows it.
        bool lineStart = true;
        for (char ch : text) {
            if (lineStart && ch != '#') ++lines;
            lineStart = ch == '\n';
        }
        // The summary goes to the error stream, so the dictionary can be piped from standard
        // output without it mixing in. The gap between the two counts shows how many words found
        // no meaning.
        std::cerr << "meaninggen: " << words.size() << " words, " << lines << " with a meaning, "
                  << text.size() << " bytes\n";
    } catch (const std::exception& e) {
        std::cerr << "meaninggen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
