/*
 * Gives visitors the slash-joined path of an object while walking a design tree, and hands out
 * templates by name as pointers that keep their whole screen alive.
 */
#include "engine/Design.h"

namespace engine {

namespace {
void visitTree(const ObjectDef& o, const std::string& path,
               const std::function<void(const ObjectDef&, const std::string&)>& visit) {
    visit(o, path);
    for (const ObjectDef& c : o.children) visitTree(c, path + "/" + c.name, visit);
}
}  // namespace

void forEachObjectDef(const ObjectDef& root,
                      const std::function<void(const ObjectDef&, const std::string& path)>& visit) {
    visitTree(root, root.name, visit);
}

std::shared_ptr<const TemplateDef> ScreenDef::templateRef(std::string_view templateName) const {
    const auto it = templates.find(templateName);
    if (it == templates.end()) return nullptr;
    // lock() yields null for a ScreenDef that no shared_ptr owns, where there is no ownership to
    // lend to the returned pointer.
    std::shared_ptr<const ScreenDef> owner = weak_from_this().lock();
    if (!owner) return nullptr;
    // Aliasing: the template keeps its whole design (and so its sibling templates) alive.
    return std::shared_ptr<const TemplateDef>(owner, &it->second);
}

}  // namespace engine
