/*
 * Registers ReadXML with its one data field, xmlFile, and forwards the state reset.
 */
#include "content/ContentTypes.h"

#include "content/ReadXML.h"
#include "engine/Registry.h"

void registerContentTypes(engine::Registry& r) { r.add<ReadXML>("ReadXML").field("xmlFile", &ReadXML::xmlFile); }

void resetContentState() { ReadXML::reset(); }
