/*
 * Lets tests see what the loader and the world did to a component. A design's attributes and lists
 * reach the members through the names bound in registerProbe, which has to run before a design
 * with a <Probe> is read. The hooks and button bindings then add lines to one shared journal,
 * which grows until a test clears it.
 */
#pragma once
// A test-only component with one field of every kind and operations of every argument kind,
// registered as "Probe"; its hooks and operations write to a journal.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Registry.h"
#include "engine/World.h"

namespace loader_test {

// Being inline, this is a single vector for the whole program, even when several test files
// include the header.
inline std::vector<std::string> journal;

inline void note(std::string line) { journal.push_back(std::move(line)); }

class Probe : public engine::Component {
public:
    // Starts each journal line, so tests can tell one Probe from another.
    std::string label;
    engine::ObjectRef target;
    engine::ObjectRef helper;
    engine::Ref<Probe> buddy;
    engine::TemplateRef tile;
    std::vector<engine::ObjectRef> items;
    std::vector<std::string> words;
    std::int32_t count = 0;
    float speed = 0;
    bool flag = false;
    engine::Color tint{};
    std::string phrase;
    engine::TextResource doc;
    engine::MaterialRef mat;
    engine::SoundRef clip;
    engine::PictureRef art;
    engine::ObjectRef pointed;

    // Reads its buddy, so the journal shows whether fields were all set before any hook.
    void onCreated() override {
        // Without a buddy the line ends after "created". With one it reads, for example, "tile
        // created, buddy face".
        note(label + " created" + (buddy ? ", buddy " + buddy->label : std::string()));
    }
    void start() override { note(label + " start"); }

    void Ping() { note(label + " ping"); }
    void Add(std::int32_t n) {
        count += n;
        note(label + " add " + std::to_string(n));
    }
    void SetFlag(bool on) {
        flag = on;
        note(label + " flag " + (on ? "true" : "false"));
    }
    void Say(std::string text) { note(label + " says " + text); }
    void Point(engine::ObjectRef at) {
        pointed = at;
        // Reads the name through the reference, so the argument has to lead to a living object.
        note(label + " points at " + at->name());
    }
};

inline void registerProbe(engine::Registry& r) {
    // These strings are the names that designs and error messages use.
    r.add<Probe>("Probe")
        .field("label", &Probe::label)
        .field("target", &Probe::target)
        .field("helper", &Probe::helper)
        .field("buddy", &Probe::buddy)
        .field("tile", &Probe::tile)
        .field("items", &Probe::items)
        .field("words", &Probe::words)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("tint", &Probe::tint)
        .field("phrase", &Probe::phrase)
        .field("doc", &Probe::doc)
        .field("mat", &Probe::mat)
        .field("clip", &Probe::clip)
        .field("art", &Probe::art)
        .op("Ping", &Probe::Ping)
        .op("Add", &Probe::Add)
        .op("SetFlag", &Probe::SetFlag)
        .op("Say", &Probe::Say)
        .op("Point", &Probe::Point);
}

}  // namespace loader_test
