/*
 * Runs libxml2 over a text only to learn whether it is well-formed, and where it first is not.
 * strictXmlFault() replaces the parser's handlers with onError and onDoctype, which receive a
 * Check through userData and leave the fault in it. After the parse that fault is returned, or one
 * built from the parser's own wellFormed flag.
 */
#include "platform/StrictXml.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace platform {

namespace {

struct CtxtFree {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

// What the parse found; the first fault is the one to name.
struct Check {
    xmlParserCtxt* ctxt = nullptr;
    std::optional<XmlFault> fault;
};

XmlFault faultAt(int line, const std::string& what) {
    // A line below 1 is raised to 1, since callers expect 1-based lines.
    line = std::max(line, 1);
    return XmlFault{line, what, "line " + std::to_string(line) + ": " + what};
}

std::string trimmed(const char* message) {
    // libxml2 ends its messages with a newline, which would break the one-line message.
    std::string s = message != nullptr ? message : "not well-formed";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

void onError(void* data, xmlError* error) {
    auto* check = static_cast<Check*>(data);
    // Warnings do not count, and later errors are dropped because they often just follow from the
    // first.
    if (check->fault || error == nullptr || error->level < XML_ERR_ERROR) return;
    check->fault = faultAt(error->line, trimmed(error->message));
}

void onDoctype(void* data, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* check = static_cast<Check*>(data);
    if (!check->fault)
        check->fault = faultAt(xmlSAX2GetLineNumber(check->ctxt),
                               "a document type declaration, which a level file never holds");
    // Stopping here keeps the parser from going on to the entities the declaration may hold.
    xmlStopParser(check->ctxt);
}

}  // namespace

std::optional<XmlFault> strictXmlFault(std::string_view text) {
    // libxml2 takes the size as an int, so a longer text must be refused before the cast.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return faultAt(1, "text too large to check");
    if (text.empty()) return faultAt(1, "empty text, no root element");
    const std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(
        xmlCreateMemoryParserCtxt(text.data(), static_cast<int>(text.size())));
    if (!ctxt || ctxt->sax == nullptr) return XmlFault{0, "no memory", "no memory for the XML check"};
    // No handler but the two below: the parse builds nothing, loads nothing from outside
    // (no network, no external entities) and only tells whether the text is well-formed.
    Check check;
    check.ctxt = ctxt.get();
    *ctxt->sax = xmlSAXHandler{};
    // libxml2 calls serror only when this marker is set; without it onError would stay silent.
    ctxt->sax->initialized = XML_SAX2_MAGIC;
    ctxt->sax->serror = onError;
    ctxt->sax->internalSubset = onDoctype;
    ctxt->userData = &check;
    xmlCtxtUseOptions(ctxt.get(), XML_PARSE_NONET | XML_PARSE_NODICT);
    xmlParseDocument(ctxt.get());
    if (check.fault) return check.fault;
    // Catches a text the parser rejected without an error reaching onError.
    if (ctxt->wellFormed == 0) return faultAt(xmlSAX2GetLineNumber(ctxt.get()), "not well-formed");
    return std::nullopt;
}

}  // namespace platform
