/*
 * Numbers the objects of a design in walking order and turns a reference into such a number. add()
 * files each position under the object's name and under its full path. resolve() picks the table
 * by whether the reference holds a slash, tries the template copy's index before the screen's, and
 * throws when no single object fits.
 */
#include "engine/DesignIndex.h"

#include <stdexcept>

#include "engine/Design.h"

namespace engine {

DesignIndex DesignIndex::of(const std::vector<ObjectDef>& roots) {
    DesignIndex index;
    for (const ObjectDef& r : roots) index.add(r);
    return index;
}

DesignIndex DesignIndex::of(const ObjectDef& root) {
    DesignIndex index;
    index.add(root);
    return index;
}

void DesignIndex::add(const ObjectDef& root) {
    forEachObjectDef(root, [this](const ObjectDef& o, const std::string& path) {
        // Counting goes on across roots, so a position is unique in the whole index.
        const std::size_t at = paths_.size();
        paths_.push_back(path);
        byName_[o.name].push_back(at);
        byPath_[path].push_back(at);
    });
}

DesignIndex::Found DesignIndex::find(std::string_view ref, std::size_t& index) const {
    const auto& table = ref.find('/') == std::string_view::npos ? byName_ : byPath_;
    const auto it = table.find(ref);
    if (it == table.end()) return Found::None;
    if (it->second.size() > 1) return Found::Many;
    // index is written for a single hit alone; resolve() reads it after Found::One.
    index = it->second.front();
    return Found::One;
}

std::string DesignIndex::ambiguity(std::string_view ref) const {
    const bool isPath = ref.find('/') != std::string_view::npos;
    // ref must already be in the table: the result of find() is used unchecked, which holds as
    // resolve() calls this after Found::Many.
    const auto& hits = (isPath ? byPath_ : byName_).find(ref)->second;
    std::string list;
    for (std::size_t i = 0; i < hits.size() && i < 4; ++i)
        list += (i ? ", " : "") + paths_.at(hits[i]);
    if (hits.size() > 4) list += ", ...";
    if (isPath)
        return "path '" + std::string(ref) + "' names " + std::to_string(hits.size()) +
               " objects (" + list + "): give the siblings different names";
    return "object name '" + std::string(ref) + "' is ambiguous (" + list + "): use a path";
}

DesignHit DesignIndex::resolve(std::string_view ref, const DesignIndex* local,
                               const DesignIndex& screen) {
    if (ref.empty()) throw std::invalid_argument("empty object name");
    std::size_t index = 0;
    if (local != nullptr) {
        switch (local->find(ref, index)) {
            case Found::One: return {true, index};
            // Two hits inside the copy are an error even if the screen has a single object of that
            // name.
            case Found::Many: throw std::invalid_argument(local->ambiguity(ref));
            case Found::None: break;
        }
    }
    switch (screen.find(ref, index)) {
        case Found::One: return {false, index};
        case Found::Many: throw std::invalid_argument(screen.ambiguity(ref));
        case Found::None: break;
    }
    if (ref.find('/') != std::string_view::npos)
        throw std::invalid_argument("no object at path '" + std::string(ref) + "'");
    throw std::invalid_argument("no object named '" + std::string(ref) + "'");
}

}  // namespace engine
