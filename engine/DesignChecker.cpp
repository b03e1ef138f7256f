/*
 * Dry-runs the wiring of a screen design against the registry and the resources, without making an
 * object. Checker walks the screen's own trees and then each template's tree, looks up the fields
 * and bindings of the components it meets, and parses or resolves their values for the exceptions
 * alone, dropping the results. templ_ and localObjects_ describe the tree being walked: they
 * decide whether a name is tried inside a template first and whether a message names that
 * template.
 */
#include "engine/DesignChecker.h"

#include <stdexcept>

#include "engine/DesignPlace.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// Lists a tree in the order DesignIndex numbers it, so that a DesignHit index can be used as a
// position in the result. The pointers lead into root and hold as long as its tree is not changed.
std::vector<const ObjectDef*> flatten(const ObjectDef& root) {
    std::vector<const ObjectDef*> out;
    forEachObjectDef(root, [&](const ObjectDef& o, const std::string&) { out.push_back(&o); });
    return out;
}

// The words fit the sentence in checkBinding(): Bool gives "needs a bool argument".
const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Int: return "a whole number";
        case ArgKind::Text: return "a text";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

// Walks one tree (the screen, or one template) and checks each object against the registry.
class Checker {
public:
    Checker(const ScreenDef& screen, const Registry& registry, Resources& resources, bool checkTexts)
        : screen_(screen), registry_(registry), resources_(resources), checkTexts_(checkTexts) {
        // Roots are appended one after another, as DesignIndex::of() counts them: with roots A
        // (child B) and C, A is 0, B is 1 and C is 2.
        for (const ObjectDef& r : screen.objects)
            for (const ObjectDef* o : flatten(r)) screenObjects_.push_back(o);
    }

    void run() {
        for (const ObjectDef& r : screen_.objects) checkTree(r, nullptr);
        // Templates come after the screen's objects, in the order of the map's keys.
        for (const auto& [name, t] : screen_.templates) checkTree(t.root, &t);
    }

private:
    void checkTree(const ObjectDef& root, const TemplateDef* templ) {
        // Set before the walk, since place() and resolve() read both; for the screen's own trees
        // templ_ is null and no name is looked up locally.
        templ_ = templ;
        localObjects_ = templ ? flatten(root) : std::vector<const ObjectDef*>{};
        forEachObjectDef(root, [this](const ObjectDef& o, const std::string& path) {
            for (const ComponentDef& c : o.components) checkComponent(c, path);
        });
        templ_ = nullptr;
    }

    DesignPlace place(int line, const std::string& path) const {
        return DesignPlace{screen_.file, line, templ_ ? templ_->name : std::string(), path};
    }

    const ObjectDef& resolve(const std::string& ref) const {
        const DesignHit hit =
            DesignIndex::resolve(ref, templ_ ? &templ_->index : nullptr, screen_.index);
        return *(hit.local ? localObjects_ : screenObjects_).at(hit.index);
    }

    void checkComponent(const ComponentDef& c, const std::string& path) {
        const TypeInfo& info = registry_.get(c.type);
        for (const FieldDef& f : c.fields) {
            const FieldInfo* fi = info.field(f.name);
            if (fi == nullptr) throw place(f.line, path).error(c.type + " has no field '" + f.name + "'");
            // checkValue() and checkBinding() throw the bare reason; the handlers here add file,
            // line, template and object path.
            try {
                // One value for an attribute, any number for a list; an empty list passes.
                for (const std::string& v : f.values) checkValue(fi->kind, v);
            } catch (const std::exception& e) {
                throw place(f.line, path).error("field '" + f.name + "' of " + c.type + ": " + e.what());
            }
        }
        for (const BindingDef& b : c.onClick) {
            try {
                checkBinding(b);
            } catch (const std::exception& e) {
                throw place(b.line, path).error(std::string("OnClick: ") + e.what());
            }
        }
    }

    void checkValue(FieldKind kind, const std::string& v) {
        switch (kind) {
            case FieldKind::Number: parseNumber(v); break;
            case FieldKind::Int: parseInt(v); break;
            case FieldKind::Bool: parseBool(v); break;
            case FieldKind::Color: parseColor(v); break;
            case FieldKind::Text: break;
            case FieldKind::Object: resolve(v); break;
            case FieldKind::Component:
                // Which component the field wants is known only to its C++ type: the build
                // checks that; here at least the object must exist and carry one.
                if (resolve(v).components.empty())
                    throw std::invalid_argument("object '" + v + "' has no components");
                break;
            case FieldKind::Template:
                if (screen_.templates.count(v) == 0)
                    throw std::invalid_argument("no template named '" + v + "'");
                break;
            case FieldKind::Picture: resources_.picture(v); break;
            case FieldKind::TextFile:
                if (checkTexts_) resources_.text(v);
                break;
            case FieldKind::Material:  // made on first use
            case FieldKind::Sound:     // a clip without a file plays as silence
                if (v.empty()) throw std::invalid_argument("empty resource name");
                break;
        }
    }

    void checkBinding(const BindingDef& b) {
        const ObjectDef& target = resolve(b.object);
        bool carries = false;
        // Compares exact type names, as DesignBuilder::bind() does on the live components.
        for (const ComponentDef& c : target.components) carries = carries || c.type == b.component;
        if (!carries)
            throw std::invalid_argument("object '" + b.object + "' has no component " + b.component);
        const OperationInfo* op = registry_.get(b.component).operation(b.operation);
        if (op == nullptr)
            throw std::invalid_argument(b.component + " has no operation '" + b.operation + "'");
        const std::string call = b.component + "." + b.operation;
        // Settled first, because an argument is a fault here while its absence is one for the
        // other kinds.
        if (op->arg == ArgKind::None) {
            if (b.hasArgument) throw std::invalid_argument(call + " takes no argument");
            return;
        }
        if (!b.hasArgument)
            throw std::invalid_argument(call + " needs " + argKindName(op->arg) + " argument");
        try {
            switch (op->arg) {
                case ArgKind::Bool: parseBool(b.argument); break;
                case ArgKind::Int: parseInt(b.argument); break;
                case ArgKind::Object: resolve(b.argument); break;
                // Any text will do, even an empty one; None has returned above and is listed to
                // complete the switch.
                case ArgKind::Text:
                case ArgKind::None: break;
            }
        } catch (const std::exception& e) {
            throw std::invalid_argument("argument of " + call + ": " + e.what());
        }
    }

    const ScreenDef& screen_;
    const Registry& registry_;
    Resources& resources_;
    bool checkTexts_;
    // Indexed by the position in screen_.index or in the current template's index; both lists hold
    // pointers into screen_.
    std::vector<const ObjectDef*> screenObjects_;
    std::vector<const ObjectDef*> localObjects_;
    const TemplateDef* templ_ = nullptr;
};

}  // namespace

void checkDesign(const ScreenDef& screen, const Registry& registry, Resources& resources,
                 bool checkTexts) {
    Checker(screen, registry, resources, checkTexts).run();
}

}  // namespace engine
