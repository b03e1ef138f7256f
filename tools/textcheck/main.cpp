// Build step: checks texts strictly for well-formedness and writes a source file with the
// fingerprints of those that pass, so that the game knows them again without a new check.
// A text that fails is left out (the game then checks it, and refuses it, at run time) and
// named with its line on the build's output.
//   textcheck OUT.cpp FILE...
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/StrictXml.h"
#include "platform/TextFingerprint.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: textcheck OUT.cpp FILE...\n";
        return 2;
    }
    std::ostringstream entries;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "textcheck: cannot read " << argv[i] << "\n";
            return 1;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        if (const auto fault = platform::strictXmlFault(text)) {
            std::cerr << "textcheck: warning: " << argv[i] << " is not well-formed XML: " << fault->message << "\n";
            continue;
        }
        const auto print = platform::TextFingerprint::of(text);
        entries << "        {" << print.size << "u, 0x" << std::hex << print.digest << std::dec << "ull},\n";
    }
    const std::string out = argv[1];
    std::ostringstream source;
    source << "// Written by tools/textcheck at build time.\n"
              "#include \"content/LevelTextCheck.h\"\n\n"
              "std::vector<platform::TextFingerprint> content::shippedWellFormedTexts() {\n"
              "    return {\n"
           << entries.str() << "    };\n}\n";
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << source.str();
    return file ? 0 : 1;
}
