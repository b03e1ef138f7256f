/*
 * Turns design objects into live ones in three passes that share one list of Made records.
 * create() makes objects and components depth first, wire() then resolves names to fill fields and
 * button bindings, and runCreated() starts the components once the wiring has succeeded. Both
 * entry points follow that path; buildScreen() also records the made objects in screen_.built,
 * which later buildCopy() calls read when a template names an object of the screen. A failure in
 * the first two passes discards what was made and rethrows.
 */
#include "engine/DesignBuilder.h"

#include <stdexcept>

#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {

// Names in fields and bindings: inside the copy being made first, then the screen's objects
// as its latest build made them (by design name, whatever they are called now).
class BuildResolver final : public Resolver {
public:
    // localIndex and local come as a pair, both null for a screen build. A local hit's index is a
    // position in local, so that vector must hold the copy's objects in the order of localIndex.
    BuildResolver(World& world, const ScreenDef& screen, const DesignIndex* localIndex,
                  const std::vector<ObjectRef>* local)
        : world_(world), screen_(screen), localIndex_(localIndex), local_(local) {}

    ObjectRef object(const std::string& name) override {
        const DesignHit hit = DesignIndex::resolve(name, localIndex_, screen_.index);
        if (hit.local) return local_->at(hit.index);
        // built is empty before a first build and after a failed one. After a full build it has
        // one entry per index entry, since create() walks the tree in the same parent-first order
        // as DesignIndex::add(), so hit.index serves both.
        if (screen_.built.size() != screen_.index.size())
            throw std::invalid_argument("object '" + name + "' of screen '" + screen_.name +
                                        "': that screen was never built");
        const ObjectRef ref = screen_.built.at(hit.index);
        // A ScreenDef holds the objects of its latest build, which may have been made in a
        // different World than this copy.
        if (ref.world() != &world_)
            throw std::invalid_argument("object '" + name + "' of screen '" + screen_.name +
                                        "' belongs to another world");
        if (!ref.alive())
            throw std::invalid_argument("object '" + name + "' of screen '" + screen_.name +
                                        "' is gone");
        return ref;
    }

    TemplateRef templateNamed(const std::string& name) override {
        TemplateRef t = screen_.templateRef(name);
        if (!t) throw std::invalid_argument("no template named '" + name + "'");
        return t;
    }

    Resources& resources() override { return world_.resources(); }

private:
    World& world_;
    const ScreenDef& screen_;
    const DesignIndex* localIndex_;
    const std::vector<ObjectRef>* local_;
};

// Converts the argument's text to the type the operation declares; a parse or lookup failure
// throws and is given its place in the design by bind().
OpArg argumentFor(ArgKind kind, const BindingDef& b, Resolver& resolver) {
    switch (kind) {
        case ArgKind::None: return {};
        case ArgKind::Bool: return parseBool(b.argument);
        case ArgKind::Int: return parseInt(b.argument);
        case ArgKind::Text: return b.argument;
        case ArgKind::Object: return resolver.object(b.argument);
    }
    return {};
}

}  // namespace

DesignBuilder::DesignBuilder(World& world, const ScreenDef& screen) : world_(world), screen_(screen) {}

void DesignBuilder::buildScreen() {
    // A design without sorting layers sets the list to Default alone instead of leaving the
    // world's list as it was.
    world_.setSortingLayers(screen_.hasSortingLayers ? screen_.sortingLayers
                                                     : std::vector<std::string>{"Default"});
    std::vector<Made> made;
    try {
        for (const ObjectDef& root : screen_.objects) create(root, {}, root.name, {}, made);
        // Filled before wire(), because the resolver looks up the screen's own names in built.
        screen_.built.clear();
        for (const Made& m : made) screen_.built.push_back(m.object);
        BuildResolver resolver(world_, screen_, nullptr, nullptr);
        wire(made, resolver, {});
    } catch (...) {
        // The objects recorded here are about to be destroyed, so the list goes too; a later
        // template copy that names one then reports that the screen was never built.
        screen_.built.clear();
        discard(made);
        throw;
    }
    runCreated(made);
}

ObjectRef DesignBuilder::buildCopy(const TemplateDef& templ, ObjectRef parent) {
    // A null parent id is allowed and is passed on to createObject(); an id whose object is gone
    // is refused before anything is made.
    if (!parent.id().isNull() && !parent.alive())
        throw MissingObject("parent for a copy of template '" + templ.name + "' (" +
                            world_.describe(parent.id()) + ")");
    std::vector<Made> made;
    try {
        create(templ.root, parent, templ.root.name, templ.name, made);
        std::vector<ObjectRef> copy;
        for (const Made& m : made) copy.push_back(m.object);
        BuildResolver resolver(world_, screen_, &templ.index, &copy);
        wire(made, resolver, templ.name);
    } catch (...) {
        discard(made);
        throw;
    }
    runCreated(made);
    // create() adds the root before its children, so the front is the copy's root.
    return made.front().object;
}

void DesignBuilder::create(const ObjectDef& def, ObjectRef parent, const std::string& path,
                           const std::string& templ, std::vector<Made>& made) {
    ObjectRef ref = world_.createObject(def.name, parent);
    GameObject& o = ref.get();
    o.setLocalPosition(def.position);
    o.setLocalRotation(def.rotation);
    o.setLocalScale(def.scale);
    o.setSize(def.size);
    o.setActive(def.active);
    o.setTag(def.tag);
    if (def.keep) o.keepAcrossLoads();
    Made m{ref, &def, path, {}};
    for (const ComponentDef& c : def.components) {
        try {
            m.components.push_back(world_.addComponent(o, c.type, /*deferCreated=*/true).ref());
        } catch (const std::exception& e) {
            made.push_back(std::move(m));  // so that it is taken away with the rest
            // Uses the path parameter, since m and its path have just been moved away.
            throw DesignPlace{screen_.file, c.line, templ, path}.error(e.what());
        }
    }
    // Pushed before the children so that made stays parent first, the order that built, the copy's
    // index and discard() rely on.
    made.push_back(std::move(m));
    for (const ObjectDef& child : def.children)
        create(child, ref, path + "/" + child.name, templ, made);
}

void DesignBuilder::wire(const std::vector<Made>& made, Resolver& resolver, const std::string& templ) {
    for (const Made& m : made) {
        for (std::size_t i = 0; i < m.def->components.size(); ++i) {
            // Entry i of m.components belongs to entry i of the definition: a component that
            // cannot be added aborts the build, so the two lists have the same length here.
            const ComponentDef& def = m.def->components.at(i);
            // The message is only made when the component is missing.
            Component* live = m.components.at(i).tryGet();
            Component& component = live != nullptr ? *live : m.components.at(i).get("component " + def.type);
            const TypeInfo& info = world_.registry().get(def.type);
            for (const FieldDef& f : def.fields) {
                // Every field of every object passes here: the place is only spelt out for an error.
                const auto at = [&] { return DesignPlace{screen_.file, f.line, templ, m.path}; };
                const FieldInfo* field = info.field(f.name);
                if (field == nullptr) throw at().error(def.type + " has no field '" + f.name + "'");
                try {
                    field->assign(component, f.values, resolver);
                } catch (const std::exception& e) {
                    throw at().error("field '" + f.name + "' of " + def.type + ": " + e.what());
                }
            }
            if (!def.onClick.empty())
                bind(m, def, component, resolver, DesignPlace{screen_.file, def.line, templ, m.path});
        }
    }
}

void DesignBuilder::bind(const Made& m, const ComponentDef& def, Component& button,
                         Resolver& resolver, const DesignPlace& at) {
    auto* b = dynamic_cast<Button*>(&button);
    if (b == nullptr) throw at.error("<OnClick> belongs to a Button, not to " + def.type);
    for (const BindingDef& binding : def.onClick) {
        const DesignPlace here{at.file, binding.line, at.templateName, m.path};
        try {
            const ObjectRef target = resolver.object(binding.object);
            ComponentRef found;
            // The first component whose type name matches exactly is bound; further ones of the
            // same type are passed over.
            for (ComponentId id : target.get(binding.object).componentIds()) {
                Component* c = world_.tryGet(id);
                if (c != nullptr && c->typeName() == binding.component) {
                    found = c->ref();
                    break;
                }
            }
            if (!found)
                throw std::invalid_argument("object '" + binding.object + "' has no component " +
                                            binding.component);
            const OperationInfo* op = world_.registry().get(binding.component).operation(binding.operation);
            if (op == nullptr)
                throw std::invalid_argument(binding.component + " has no operation '" +
                                            binding.operation + "'");
            if (op->arg == ArgKind::None && binding.hasArgument)
                throw std::invalid_argument(binding.component + "." + binding.operation +
                                            " takes no argument");
            b->onClick.push_back(ButtonBinding{found, binding.operation,
                                               argumentFor(op->arg, binding, resolver)});
        } catch (const std::exception& e) {
            throw here.error(std::string("OnClick: ") + e.what());
        }
    }
}

void DesignBuilder::runCreated(const std::vector<Made>& made) {
    for (const Made& m : made)
        for (const ComponentRef& c : m.components)
            if (Component* component = c.tryGet()) world_.runCreated(*component);
}

void DesignBuilder::discard(const std::vector<Made>& made) {
    // Parents come first, so their subtrees go with them and the rest are no-ops.
    for (const Made& m : made) world_.destroy(m.object);
}

}  // namespace engine
