// Fuzzing entry: the automation script parser on arbitrary text.
#include <cmath>
#include <string>

#include "app/Script.h"
#include "fuzz/FuzzEntries.h"

namespace fuzzing {

// Parses the text once, then walks the commands to check what the parser promises. A ScriptError
// is an accepted outcome and ends the run; any other exception reaches the caller.
void automationScript(std::string_view input) {
    app::Script script;
    try {
        script = app::Script::parse(input);
    } catch (const app::ScriptError& e) {
        if (e.line() < 1) throw Broken("a script error names no line");
        return;
    }
    int lastLine = 0;
    double lastTime = 0;
    for (const app::ScriptCommand& c : script.commands()) {
        // Starting from 0, this also demands line numbers of at least 1, and no two commands on
        // one line.
        if (c.line <= lastLine) throw Broken("commands out of line order");
        lastLine = c.line;
        if (c.at) {
            // Untimed commands leave lastTime alone: times 2, none, 2 pass, while 2, none, 1
            // throw.
            if (!std::isfinite(*c.at) || *c.at < lastTime) throw Broken("a time that goes back");
            lastTime = *c.at;
        }
        if (!std::isfinite(c.seconds) || c.seconds < 0) throw Broken("a wait that is no time");
        if (!std::isfinite(c.point.x) || !std::isfinite(c.point.y))
            throw Broken("a point off the map");
        const bool named =
            c.kind == app::ScriptCommand::Kind::Tap || c.kind == app::ScriptCommand::Kind::Swipe ||
            c.kind == app::ScriptCommand::Kind::Shot || c.kind == app::ScriptCommand::Kind::Sound;
        if (named && c.text.empty()) throw Broken("a command without its name");
    }
}

}  // namespace fuzzing
