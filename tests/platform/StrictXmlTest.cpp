/*
 * Feeds small XML texts, sound and faulty, to platform::strictXmlFault and checks the answer. A
 * sound text gives no fault; a faulty one gives a line number and a message that starts with that
 * line. The cases sit in one table, walked by a single loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/StrictXml.h"

namespace {

struct Text {
    const char* what;
    std::string xml;
    int line;             // 0: well-formed
    const char* message;  // part of the fault's message
};

// Each fault sits on line 3 of an otherwise sound file.
const char* kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LoadData>\n";

TEST(StrictXml, FindsWhatALenientReaderLetsThroughAndNamesTheLine) {
    // A std::string, because two character pointers cannot be joined with +.
    const std::string head = kHead;
    const Text cases[] = {
        {"sound file", head + "<Cat_1><DATA TOTAL=\"3\" Cost=\"0\"/></Cat_1>\n</LoadData>\n", 0, ""},
        {"entities and character references", head + "<a b=\"&amp;&lt;&#65;&#x42;\">&quot;</a>\n</LoadData>", 0, ""},
        {"comment and processing instruction", head + "<!-- a - b --><?pi x?>\n</LoadData>\n<!-- end -->", 0, ""},
        {"attribute given twice", head + "<DATA TOTAL=\"3\" TOTAL=\"9\"/>\n</LoadData>", 3, "Attribute TOTAL redefined"},
        {"bare ampersand in a value", head + "<DATA CategoryName=\"Salt & Pepper\"/>\n</LoadData>", 3, "EntityRef"},
        {"bare ampersand in text", head + "<a>fish & chips</a>\n</LoadData>", 3, "EntityRef"},
        {"undeclared entity", head + "<a>&nbsp;</a>\n</LoadData>", 3, "Entity 'nbsp' not defined"},
        {"second root element", head + "</LoadData><LoadData/>\n", 3, "Extra content at the end of the document"},
        {"text after the root", head + "</LoadData> left over\n", 3, "Extra content at the end of the document"},
        {"double hyphen in a comment", head + "<!-- one -- two -->\n</LoadData>", 3, "Double hyphen within comment"},
        {"control character", head + "<a>bell\x07</a>\n</LoadData>", 3, "invalid Char value 7"},
        {"unclosed element", head + "<a>\n", 4, "Premature end of data"},
        {"document type", "<?xml version=\"1.0\"?>\n\n<!DOCTYPE LoadData [<!ENTITY e \"x\">]>\n<LoadData/>", 3,
         "document type declaration"},
        {"empty text", "", 1, "no root element"},
    };
    for (const Text& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fault = platform::strictXmlFault(c.xml);
        if (c.line == 0) {
            // The message is read only if the check fails, that is, when there is a fault to read
            // it from.
            EXPECT_FALSE(fault) << fault->message;
            continue;
        }
        // Stops before an empty result is dereferenced below.
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->line, c.line);
        EXPECT_EQ(fault->message.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << fault->message;
        EXPECT_NE(fault->message.find(c.message), std::string::npos) << fault->message;
    }
}

}  // namespace
