#include "platform/StrictXml.h"

#include <expat.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace platform {

namespace {

struct ParserFree {
    void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};

struct Check {
    XML_Parser parser = nullptr;
    bool doctype = false;
};

void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* check = static_cast<Check*>(data);
    check->doctype = true;
    XML_StopParser(check->parser, XML_FALSE);
}

XmlFault faultAt(XML_Size line, const std::string& what) {
    const int n = line > static_cast<XML_Size>(std::numeric_limits<int>::max())
                      ? std::numeric_limits<int>::max()
                      : static_cast<int>(line);
    return XmlFault{n, what, "line " + std::to_string(n) + ": " + what};
}

}  // namespace

std::optional<XmlFault> strictXmlFault(std::string_view text) {
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser) return XmlFault{0, "no memory", "no memory for the XML check"};
    Check check{parser.get()};
    XML_SetUserData(parser.get(), &check);
    XML_SetStartDoctypeDeclHandler(parser.get(), onDoctype);

    // Fed in pieces that fit expat's int length.
    constexpr std::size_t kPiece = 1 << 30;
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(kPiece, text.size() - at);
        const bool last = at + n == text.size();
        if (XML_Parse(parser.get(), text.data() + at, static_cast<int>(n), last ? 1 : 0) !=
            XML_STATUS_OK) {
            const XML_Size line = XML_GetCurrentLineNumber(parser.get());
            if (check.doctype) return faultAt(line, "a document type declaration, which a level file never holds");
            return faultAt(line, XML_ErrorString(XML_GetErrorCode(parser.get())));
        }
        at += n;
    } while (at < text.size());
    return std::nullopt;
}

}  // namespace platform
