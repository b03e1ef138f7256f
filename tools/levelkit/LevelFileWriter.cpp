/*
 * Builds a pugixml tree from the level model in printing order, then saves it to a string.
 * Categories take their element number from the model, while levels are numbered by their place in
 * the vector. LevelCodec turns each level into its four attribute strings. Attributes are printed
 * in the order they are appended, so moving those lines changes the output.
 */
#include "tools/levelkit/LevelFileWriter.h"

#include <pugixml.hpp>
#include <sstream>

#include "tools/levelkit/LevelCodec.h"

namespace levelkit {

std::string LevelFileWriter::write(const LevelFileContent& file) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    if (!file.note.empty()) doc.append_child(pugi::node_comment).set_value(file.note.c_str());

    auto root = doc.append_child("LoadData");
    root.append_attribute("seed") = std::to_string(file.seed).c_str();
    for (const auto& category : file.categories) {
        const std::string catName = "Cat_" + std::to_string(category.number);
        auto data = root.append_child(catName.c_str()).append_child("DATA");
        // Counted from the vector, so TOTAL agrees with the LVL_ elements written below.
        data.append_attribute("TOTAL") = std::to_string(category.levels.size()).c_str();
        data.append_attribute("Cost") = std::to_string(category.cost).c_str();
        data.append_attribute("CategoryName") = category.name.c_str();
        // A file without a category numbered 1 gets no TotalCategory at all.
        if (category.number == 1) {
            data.append_attribute("TotalCategory") =
                std::to_string(file.categories.size()).c_str();
        }
        data.append_attribute("Category_Name") = category.name.c_str();
        for (std::size_t i = 0; i < category.levels.size(); ++i) {
            const auto& level = category.levels[i];
            // Indexes start at 0 and names at 1, so levels[0] becomes LVL_1.
            const std::string lvlName = "LVL_" + std::to_string(i + 1);
            auto node = data.append_child(lvlName.c_str());
            node.append_attribute("WORDSPLITARRAY") = LevelCodec::wheelValue(level).c_str();
            node.append_attribute("GRIDWORDS") = LevelCodec::gridValue(level).c_str();
            node.append_attribute("ANSPOS") = LevelCodec::answersValue(level).c_str();
            node.append_attribute("EXTRA") = LevelCodec::extraValue(level).c_str();
        }
    }
    std::ostringstream out;
    // The flag only concerns pugixml's default declaration; the node appended above is still
    // printed.
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

}  // namespace levelkit
