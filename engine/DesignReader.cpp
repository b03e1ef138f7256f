/*
 * Parses a screen's XML file with pugixml into a ScreenDef and refuses what does not fit the
 * format. read() loads the bytes and notes where the newlines are, then readScreen() descends
 * through templates, objects, components, lists and bindings, and the indexes are built once the
 * trees are complete. Component types and field names are checked against the registry on the way,
 * while field values, object references and operations stay plain text. templ_ is set while a
 * template is read, so that place() can name it in a DesignError.
 */
#include "engine/DesignReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/DesignPlace.h"
#include "engine/Registry.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {

// Everything an Object element may carry; a name added here also needs handling in readObject(),
// or it is accepted and has no effect.
constexpr std::array<std::string_view, 13> kObjectAttributes = {
    "name", "tag", "active", "keep", "x", "y", "z", "rotation",
    "scale", "scaleX", "scaleY", "width", "height"};

// Splits on runs of space, tab, newline and carriage return, so no empty word comes out; blank
// text gives an empty list.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < text.size()) {
        while (i < text.size() && space(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !space(text[i])) ++i;
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

bool isText(const pugi::xml_node& n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// Reads one design file. Keeps the file's text to turn node offsets into line numbers.
class Reader {
public:
    // file_ is made from path_ and not from the parameter, which has been moved from; this needs
    // path_ to be declared before file_.
    Reader(std::filesystem::path file, const Registry& registry)
        : path_(std::move(file)), file_(path_.string()), registry_(registry),
          buttonType_(registry.nameOf<Button>()) {}

    std::shared_ptr<ScreenDef> read() {
        load();
        auto screen = std::make_shared<ScreenDef>();
        screen->file = file_;
        readScreen(*screen);
        // Built after reading is finished, because an index holds positions in the complete tree.
        screen->index = DesignIndex::of(screen->objects);
        for (auto& [name, t] : screen->templates) {
            t.index = DesignIndex::of(t.root);
            // A raw pointer back to the owner: make_shared fixes the ScreenDef's address, and the
            // type can be neither copied nor moved.
            t.screen = screen.get();
        }
        return screen;
    }

private:
    void load() {
        // Binary mode keeps the bytes as they are, so the parser's offsets and the positions in
        // newlines_ count the same characters.
        std::ifstream in(path_, std::ios::binary);
        if (!in) throw DesignError(file_ + ": cannot read the screen design");
        std::ostringstream text;
        text << in.rdbuf();
        data_ = text.str();
        // newlines_ comes out in ascending order, which the binary search in lineAt() needs, and
        // is filled before parsing so that a parse error can already name its line.
        for (std::size_t i = 0; i < data_.size(); ++i)
            if (data_[i] == '\n') newlines_.push_back(i);
        const pugi::xml_parse_result result = doc_.load_buffer(data_.data(), data_.size());
        if (!result) {
            throw DesignPlace{file_, lineAt(result.offset), {}, {}}.error(
                std::string("not well-formed XML: ") + result.description());
        }
    }

    int lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        const auto it = std::lower_bound(newlines_.begin(), newlines_.end(),
                                         static_cast<std::size_t>(offset));
        return static_cast<int>(it - newlines_.begin()) + 1;
    }
    int lineOf(const pugi::xml_node& n) const { return lineAt(n.offset_debug()); }

    DesignPlace place(const pugi::xml_node& n, const std::string& object = {}) const {
        // templ_ is empty outside a template, and the message then leaves the template out.
        return DesignPlace{file_, lineOf(n), templ_, object};
    }

    // Designers write text only where a list of names goes; anything else is a slip.
    void refuseText(const pugi::xml_node& n, const std::string& where,
                    const std::string& object = {}) const {
        for (const pugi::xml_node& c : n.children()) {
            if (!isText(c)) continue;
            const std::string_view text = c.value();
            const std::size_t first = text.find_first_not_of(" \t\r\n");
            if (first == std::string_view::npos) continue;
            // Point at the line of the text itself, not at the tag before it.
            DesignPlace at = place(c, object);
            if (c.offset_debug() >= 0) at.line = lineAt(c.offset_debug() + static_cast<std::ptrdiff_t>(first));
            throw at.error("unexpected text '" + splitWords(text).front() + "' in " + where);
        }
    }

    void refuseAttributes(const pugi::xml_node& n, const std::vector<std::string_view>& allowed,
                          const std::string& object = {}) const {
        std::set<std::string, std::less<>> seen;
        for (const pugi::xml_attribute& a : n.attributes()) {
            const std::string_view name = a.name();
            if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
                std::string list;
                for (std::string_view s : allowed) list += (list.empty() ? "" : ", ") + std::string(s);
                throw place(n, object).error("unknown attribute '" + std::string(name) + "' on <" +
                                             n.name() + ">" +
                                             (list.empty() ? " (it takes none)" : " (use " + list + ")"));
            }
            // pugixml keeps repeated attributes, so a repeat has to be caught here: otherwise
            // attribute() would find the first one, while a loop over the attributes would end on
            // the last.
            if (!seen.insert(std::string(name)).second)
                throw place(n, object).error("attribute '" + std::string(name) + "' given twice on <" +
                                             n.name() + ">");
        }
    }

    void readScreen(ScreenDef& screen) {
        pugi::xml_node root;
        for (const pugi::xml_node& n : doc_.children()) {
            if (n.type() != pugi::node_element) continue;
            if (root) throw place(n).error("a design has one <Screen> element, found a second <" +
                                           std::string(n.name()) + ">");
            // The loop goes on after the first element in order to catch a second one.
            root = n;
        }
        if (!root) throw DesignPlace{file_, 0, {}, {}}.error("no <Screen> element");
        if (std::string_view(root.name()) != "Screen")
            throw place(root).error("the design's element is <" + std::string(root.name()) +
                                    ">, expected <Screen>");
        refuseAttributes(root, {"name"});
        const std::string stem = path_.stem().string();
        // The name may be left out, but if given it must equal the file name without its
        // extension: Menu.xml holds the screen Menu.
        screen.name = root.attribute("name") ? root.attribute("name").value() : stem;
        if (screen.name != stem)
            throw place(root).error("the screen is named '" + screen.name + "' but its file is " +
                                    stem + ".xml");
        refuseText(root, "<Screen>");
        bool sawLayers = false;
        bool sawTemplates = false;
        // The three kinds may come in any order and be mixed; objects keep their order in the
        // file, which becomes the design order.
        for (const pugi::xml_node& n : root.children()) {
            if (n.type() != pugi::node_element) continue;
            const std::string_view kind = n.name();
            if (kind == "SortingLayers") {
                if (sawLayers) throw place(n).error("<SortingLayers> given twice");
                sawLayers = true;
                readSortingLayers(n, screen);
            } else if (kind == "Templates") {
                if (sawTemplates) throw place(n).error("<Templates> given twice");
                sawTemplates = true;
                readTemplates(n, screen);
            } else if (kind == "Object") {
                screen.objects.push_back(readObject(n, {}, true));
            } else {
                throw place(n).error("unknown element <" + std::string(kind) +
                                     "> in <Screen> (expected SortingLayers, Templates or Object)");
            }
        }
    }

    void readSortingLayers(const pugi::xml_node& n, ScreenDef& screen) {
        refuseAttributes(n, {});
        std::string text;
        for (const pugi::xml_node& c : n.children()) {
            if (!isText(c))
                throw place(n).error("<SortingLayers> holds layer names only, found <" +
                                     std::string(c.name()) + ">");
            // The added space keeps words of neighbouring text nodes apart: a text node A followed
            // by a CDATA section B gives two layers, not AB.
            text += std::string(c.value()) + " ";
        }
        std::vector<std::string> layers = splitWords(text);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (std::find(layers.begin(), layers.begin() + static_cast<std::ptrdiff_t>(i),
                          layers[i]) != layers.begin() + static_cast<std::ptrdiff_t>(i))
                throw place(n).error("sorting layer '" + layers[i] + "' given twice");
            if (layers[i] == "Default" && i != 0)
                throw place(n).error("sorting layer 'Default' is always the first");
        }
        // Default is put in front when it was not written: A B becomes Default A B, and an empty
        // element leaves Default alone.
        if (layers.empty() || layers.front() != "Default") layers.insert(layers.begin(), "Default");
        screen.hasSortingLayers = true;
        screen.sortingLayers = std::move(layers);
    }

    void readTemplates(const pugi::xml_node& n, ScreenDef& screen) {
        refuseAttributes(n, {});
        refuseText(n, "<Templates>");
        for (const pugi::xml_node& t : n.children()) {
            if (t.type() != pugi::node_element) continue;
            if (std::string_view(t.name()) != "Template")
                throw place(t).error("unknown element <" + std::string(t.name()) +
                                     "> in <Templates> (expected Template)");
            refuseAttributes(t, {"name"});
            const std::string name = t.attribute("name").value();
            if (name.empty()) throw place(t).error("a <Template> without a name");
            // Refused before reading, so the emplace() below always inserts.
            if (screen.templates.count(name) != 0)
                throw place(t).error("template '" + name + "' given twice");
            // From here to the clear() below, messages name this template. A throw in between
            // skips the clear(), which has no effect since it ends the whole read.
            templ_ = name;
            refuseText(t, "<Template>");
            TemplateDef def;
            def.name = name;
            def.file = file_;
            def.line = lineOf(t);
            int roots = 0;
            for (const pugi::xml_node& c : t.children()) {
                if (c.type() != pugi::node_element) continue;
                if (std::string_view(c.name()) != "Object")
                    throw place(c).error("unknown element <" + std::string(c.name()) +
                                         "> in <Template> (expected one Object)");
                if (++roots > 1) throw place(c).error("a template has exactly one root <Object>");
                // The empty parent path makes paths start at the template's own root, and being a
                // root lets the object carry keep.
                def.root = readObject(c, {}, true);
            }
            if (roots == 0) throw place(t).error("a template has exactly one root <Object>, found none");
            templ_.clear();
            screen.templates.emplace(name, std::move(def));
        }
    }

    // Adds the place and the attribute name to the bare reason parseNumber() gives; flag() does
    // the same for a bool.
    float number(const pugi::xml_node& n, const pugi::xml_attribute& a, const std::string& path) const {
        try {
            return parseNumber(a.value());
        } catch (const std::exception& e) {
            throw place(n, path).error("attribute '" + std::string(a.name()) + "': " + e.what());
        }
    }

    bool flag(const pugi::xml_node& n, const pugi::xml_attribute& a, const std::string& path) const {
        try {
            return parseBool(a.value());
        } catch (const std::exception& e) {
            throw place(n, path).error("attribute '" + std::string(a.name()) + "': " + e.what());
        }
    }

    // Reads an object with its whole subtree by recursion. parentPath is empty for a root; a child
    // r0c0 under Canvas/Grid gets the path Canvas/Grid/r0c0, which serves the messages here and is
    // put together the same way in forEachObjectDef().
    ObjectDef readObject(const pugi::xml_node& n, const std::string& parentPath, bool isRoot) {
        ObjectDef o;
        o.line = lineOf(n);
        o.name = n.attribute("name").value();
        if (o.name.empty()) throw place(n, parentPath).error("an <Object> without a name");
        const std::string path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
        // DesignIndex takes a reference with a slash for a path, so it would never look such a
        // name up as a name.
        if (o.name.find('/') != std::string::npos)
            throw place(n, path).error("an object name cannot hold '/' (it separates the parts of a path)");
        refuseAttributes(n, {kObjectAttributes.begin(), kObjectAttributes.end()}, path);
        // The loop below applies attributes as they come, so with both given the result would hang
        // on their order.
        if (n.attribute("scale") && (n.attribute("scaleX") || n.attribute("scaleY")))
            throw place(n, path).error("give either scale or scaleX/scaleY, not both");

        // Attributes that are missing leave the defaults of ObjectDef in place; name has been read
        // above and matches no branch.
        for (const pugi::xml_attribute& a : n.attributes()) {
            const std::string_view key = a.name();
            if (key == "tag") o.tag = a.value();
            else if (key == "active") o.active = flag(n, a, path);
            else if (key == "keep") o.keep = flag(n, a, path);
            else if (key == "x") o.position.x = number(n, a, path);
            else if (key == "y") o.position.y = number(n, a, path);
            else if (key == "z") o.position.z = number(n, a, path);
            else if (key == "rotation") o.rotation = number(n, a, path);
            else if (key == "scale") o.scale.x = o.scale.y = number(n, a, path);
            else if (key == "scaleX") o.scale.x = number(n, a, path);
            else if (key == "scaleY") o.scale.y = number(n, a, path);
            else if (key == "width") o.size.x = number(n, a, path);
            else if (key == "height") o.size.y = number(n, a, path);
        }
        if (o.tag.empty()) throw place(n, path).error("an empty tag (leave it out for Untagged)");
        // Only whole trees travel between screens: a kept child would go with its parent anyway.
        if (o.keep && !isRoot)
            throw place(n, path).error("keep=\"true\" works on root objects only");

        refuseText(n, "<Object>", path);
        for (const pugi::xml_node& c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            // An element that is not an Object is taken for a component, with its name as the
            // type; readComponent() refuses types the registry lacks.
            if (std::string_view(c.name()) == "Object")
                o.children.push_back(readObject(c, path, false));
            else
                o.components.push_back(readComponent(c, path));
        }
        return o;
    }

    ComponentDef readComponent(const pugi::xml_node& n, const std::string& path) {
        ComponentDef c;
        c.type = n.name();
        c.line = lineOf(n);
        const TypeInfo* info = registry_.find(c.type);
        if (info == nullptr) throw place(n, path).error("unknown component type '" + c.type + "'");
        std::set<std::string, std::less<>> seen;
        auto remember = [&](const pugi::xml_node& at, const std::string& field) {
            if (!seen.insert(field).second)
                throw place(at, path).error("field '" + field + "' of " + c.type + " is set twice");
        };
        for (const pugi::xml_attribute& a : n.attributes()) {
            const std::string name = a.name();
            const FieldInfo* f = info->field(name);
            if (f == nullptr) throw place(n, path).error(c.type + " has no field '" + name + "'");
            if (f->list)
                throw place(n, path).error("field '" + name + "' of " + c.type +
                                           " is a list: give it as <List field=\"" + name +
                                           "\">...</List>");
            remember(n, name);
            // A field given as an attribute has a single value, kept as text, and takes the line
            // of its component's element.
            c.fields.push_back(FieldDef{name, {a.value()}, c.line});
        }
        refuseText(n, "<" + c.type + ">", path);
        for (const pugi::xml_node& e : n.children()) {
            if (e.type() != pugi::node_element) continue;
            const std::string_view kind = e.name();
            if (kind == "List") {
                FieldDef f = readList(e, *info, path);
                remember(e, f.name);
                c.fields.push_back(std::move(f));
            } else if (kind == "OnClick") {
                if (c.type != buttonType_)
                    throw place(e, path).error("<OnClick> belongs to a Button, not to " + c.type);
                c.onClick.push_back(readBinding(e, path));
            } else {
                throw place(e, path).error("unknown element <" + std::string(kind) + "> in <" +
                                           c.type + "> (expected List or OnClick)");
            }
        }
        return c;
    }

    // <List field="f">a b c</List>, or <Item> children for values holding spaces.
    FieldDef readList(const pugi::xml_node& n, const TypeInfo& info, const std::string& path) {
        refuseAttributes(n, {"field"}, path);
        FieldDef f;
        f.name = n.attribute("field").value();
        f.line = lineOf(n);
        // A missing attribute reads as an empty text in pugixml, so this covers both cases.
        if (f.name.empty()) throw place(n, path).error("a <List> without a field");
        const FieldInfo* fi = info.field(f.name);
        if (fi == nullptr) throw place(n, path).error(info.name + " has no field '" + f.name + "'");
        if (!fi->list)
            throw place(n, path).error("field '" + f.name + "' of " + info.name +
                                       " holds one value: give it as an attribute");
        bool items = false;
        std::string text;
        for (const pugi::xml_node& c : n.children()) {
            if (isText(c)) {
                // Collected over the whole element, since whether it holds names or items is known
                // only after the loop.
                text += std::string(c.value()) + " ";
                continue;
            }
            if (c.type() != pugi::node_element) continue;
            if (std::string_view(c.name()) != "Item")
                throw place(c, path).error("unknown element <" + std::string(c.name()) +
                                           "> in <List> (expected Item)");
            refuseAttributes(c, {}, path);
            for (const pugi::xml_node& inner : c.children())
                if (inner.type() == pugi::node_element)
                    throw place(inner, path).error("an <Item> holds text only");
            items = true;
            // Taken whole, without splitting, so an item such as Game over stays one value; an
            // empty item counts as an empty value.
            f.values.emplace_back(c.text().get());
        }
        std::vector<std::string> words = splitWords(text);
        if (items && !words.empty())
            throw place(n, path).error("a <List> holds either names or <Item> elements, not both");
        // Without items the words are the values, so a b c gives three. An empty List element sets
        // an empty list.
        if (!items) f.values = std::move(words);
        return f;
    }

    BindingDef readBinding(const pugi::xml_node& n, const std::string& path) {
        refuseAttributes(n, {"object", "component", "operation", "argument"}, path);
        refuseText(n, "<OnClick>", path);
        for (const pugi::xml_node& c : n.children())
            if (c.type() == pugi::node_element)
                throw place(c, path).error("<OnClick> holds no elements");
        BindingDef b;
        b.line = lineOf(n);
        // Missing and empty attributes both read as empty here and are refused alike.
        for (const char* required : {"object", "component", "operation"}) {
            if (std::string_view(n.attribute(required).value()).empty())
                throw place(n, path).error(std::string("<OnClick> needs ") + required + "=\"...\"");
        }
        b.object = n.attribute("object").value();
        b.component = n.attribute("component").value();
        b.operation = n.attribute("operation").value();
        if (const pugi::xml_attribute a = n.attribute("argument")) {
            b.argument = a.value();
            // Tells an empty argument apart from none at all, which matters to operations that
            // take no argument and to those that need one.
            b.hasArgument = true;
        }
        return b;
    }

    std::filesystem::path path_;
    std::string file_;
    const Registry& registry_;
    std::string buttonType_;
    std::string data_;
    std::vector<std::size_t> newlines_;
    pugi::xml_document doc_;
    std::string templ_;  // the template being read, for messages
};

}  // namespace

// A Reader serves one file: its newline table and document are filled once and go away with it,
// while the returned ScreenDef owns copies of the strings.
std::shared_ptr<ScreenDef> readDesignFile(const std::filesystem::path& file,
                                          const Registry& registry) {
    return Reader(file, registry).read();
}

}  // namespace engine
