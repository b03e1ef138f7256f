#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/LevelDocument.h"
#include "content/LevelTextCheck.h"
#include "platform/StrictXml.h"

namespace {

int strictChecks = 0;

std::optional<platform::XmlFault> countedStrict(std::string_view text) {
    ++strictChecks;
    return platform::strictXmlFault(text);
}

std::string shippedText(const std::string& name) {
    std::ifstream in(std::string(WW_ASSET_DIR) + "/text/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string shippedLevels() { return shippedText("levels.xml"); }

// The shipped level and daily files are known from the build: read without the strict check.
TEST(LevelTextCheck, TheShippedLevelAndDailyFilesAreNotCheckedAgain) {
    for (const char* name : {"levels.xml", "daily.xml"}) {
        SCOPED_TRACE(name);
        const std::string text = shippedText(name);
        ASSERT_FALSE(text.empty());
        const content::LevelTextCheck check(content::shippedWellFormedTexts(), countedStrict);
        strictChecks = 0;
        const content::LevelDocument doc(text, check);
        EXPECT_TRUE(doc.wellFormed());
        EXPECT_EQ(strictChecks, 0);
    }
    EXPECT_FALSE(content::LevelDocument(shippedLevels()).dataOf(1).empty());
}

// The shipped file changed by one byte, length kept: checked strictly again, and refused
// with the line of the fault when that byte breaks it, as the game's own check does.
TEST(LevelTextCheck, AChangedByteIsCheckedStrictly) {
    const std::string shipped = shippedLevels();
    struct Change {
        const char* what;
        std::string find;     // the first occurrence is changed
        std::size_t at;       // the byte of it that changes
        char to;
        const char* fault;    // part of the message; nullptr: still well-formed
    };
    const Change changes[] = {
        {"a bare ampersand in a value", "WORDSPLITARRAY=\"", 16, '&', "line 6: "},
        {"a closing tag that does not match", "</DATA>", 6, 'B', "line "},
        {"the root's end unclosed", "</LoadData>", 10, ' ', "line "},
        {"a letter changed, still well-formed", "WORDSPLITARRAY=\"", 16, 'Q', nullptr},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        std::string text = shipped;
        const std::size_t pos = c.find == "</LoadData>" ? text.rfind(c.find) : text.find(c.find);
        ASSERT_NE(pos, std::string::npos);
        text.at(pos + c.at) = c.to;
        ASSERT_EQ(text.size(), shipped.size());

        const content::LevelTextCheck counted(content::shippedWellFormedTexts(), countedStrict);
        strictChecks = 0;
        const content::LevelDocument doc(text, counted);
        EXPECT_EQ(strictChecks, 1);
        EXPECT_EQ(doc.wellFormed(), c.fault == nullptr);

        // The game's own check, the way the level reader uses it.
        const content::LevelDocument game(text);
        if (c.fault == nullptr) {
            EXPECT_TRUE(game.wellFormed());
        } else {
            try {
                game.requireWellFormed();
                ADD_FAILURE() << "a changed file that is not well-formed was read";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("not well-formed XML: "), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            }
        }
    }
}

}  // namespace
