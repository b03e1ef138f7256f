// Fuzzing entry: the level checker on arbitrary text, as levelcheck --layout runs it.
#include <string>

#include "fuzz/FuzzEntries.h"
#include "tools/levelkit/CrosswordRules.h"
#include "tools/levelkit/LevelChecker.h"
#include "tools/levelkit/LevelCodec.h"
#include "tools/levelkit/LevelFileReader.h"
#include "tools/levelkit/ScreenCells.h"

namespace fuzzing {

// Reads the text, checks the whole file, then decodes its levels one by one for the crossword
// rules. Exceptions from these calls are not caught here, so they reach the caller as errors.
void levelCheck(std::string_view input) {
    using namespace levelkit;
    const auto read = LevelFileReader::readText(std::string(input));
    if (!read.ok) {
        if (read.error.empty()) throw Broken("a file that cannot be read, without a reason");
        return;
    }
    // Built on the first readable input and reused for later ones.
    static const LevelChecker checker(ScreenCells::builtIn());
    for (const Finding& f : checker.check(read.file)) {
        if (f.rule.empty()) throw Broken("a finding without its rule");
        (void)f.format();
    }
    // Runs whatever the checker found, so levels with findings are decoded too.
    for (const RawCategory& c : read.file.categories) {
        for (const RawLevel& l : c.levels) {
            // All four parts are dereferenced below.
            if (!l.wheel || !l.grid || !l.answers || !l.extra) continue;
            const LevelContent content =
                LevelCodec::decode(*l.wheel, *l.grid, *l.answers, *l.extra);
            (void)CrosswordRules::flaws(content, ScreenCells::kRows, ScreenCells::kColumns);
        }
    }
}

}  // namespace fuzzing
