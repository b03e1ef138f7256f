// Fuzzing entry: the screen design reader on arbitrary XML, against the game's registry and
// the real pictures; a design that reads is then loaded into a world and run.
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ScreenLoader.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzWorld.h"
#include "fuzz/ScratchDir.h"

namespace fuzzing {

namespace {

namespace fs = std::filesystem;

// An asset root of our own whose pictures and texts are the game's: designs are written to
// <root>/screens/NAME.xml, where the loader looks for them.
const fs::path& designRoot() {
    static const fs::path root = [] {
        const fs::path r = ScratchDir::path() / "design";
        fs::create_directories(r / "screens");
        for (const char* shared : {"pictures", "text"}) {
            std::error_code ec;
            fs::remove(r / shared, ec);
            fs::create_directory_symlink(fs::path(WW_ASSET_DIR) / shared, r / shared);
        }
        return r;
    }();
    return root;
}

// The screen's own name when the design gives a plain one, so that the name check passes
// and the fuzzer reaches what lies behind it.
std::string screenName(std::string_view input) {
    constexpr std::string_view kTag = "<Screen name=\"";
    const std::size_t at = input.find(kTag);
    if (at == std::string_view::npos) return "Fuzz";
    const std::size_t begin = at + kTag.size();
    const std::size_t end = input.find('"', begin);
    if (end == std::string_view::npos || end == begin || end - begin > 40) return "Fuzz";
    const std::string_view name = input.substr(begin, end - begin);
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') return "Fuzz";
    return std::string(name);
}

}  // namespace

void screenDesign(std::string_view input) {
    const fs::path& root = designRoot();
    const std::string name = screenName(input);
    const fs::path file = root / "screens" / (name + ".xml");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    bool readable = true;
    try {
        (void)engine::ScreenLoader::read(file, FuzzWorld::registry());
    } catch (const std::exception&) {
        readable = false;
    }
    if (readable) {
        FuzzWorld fw(root);
        fw.world().loadScreenNow(name);
        if (fw.world().currentScreen() == name) {
            for (int frame = 0; frame < 3; ++frame) fw.world().step(1.0f / 60.0f);
            // A second load tears the first copy down and builds it again.
            fw.world().loadScreenNow(name);
            fw.world().step(1.0f / 60.0f);
        }
    }
    std::error_code ec;
    fs::remove(file, ec);
}

}  // namespace fuzzing
