#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ObjectDef;

// Where a name used in a design points: inside the template copy being made, or the screen.
struct DesignHit {
    bool local = false;
    std::size_t index = 0;  // position in design order within that tree
};

// The names and paths ("Canvas/Grid/r0c0") of a tree of design objects, in design order.
// Designs refer to objects by a name that must be unique, or by a path from a root.
class DesignIndex {
public:
    static DesignIndex of(const std::vector<ObjectDef>& roots);
    static DesignIndex of(const ObjectDef& root);

    std::size_t size() const { return paths_.size(); }
    const std::string& path(std::size_t index) const { return paths_.at(index); }

    // Looks in local (a template copy, may be null) first, then in screen. Throws
    // std::invalid_argument saying why when the name is missing or ambiguous.
    static DesignHit resolve(std::string_view ref, const DesignIndex* local,
                             const DesignIndex& screen);

private:
    enum class Found { None, One, Many };
    Found find(std::string_view ref, std::size_t& index) const;
    std::string ambiguity(std::string_view ref) const;
    void add(const ObjectDef& root);

    std::vector<std::string> paths_;
    std::map<std::string, std::vector<std::size_t>, std::less<>> byName_;
    std::map<std::string, std::vector<std::size_t>, std::less<>> byPath_;
};

}  // namespace engine
