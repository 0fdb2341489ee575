#pragma once

class TXMLParser;

// Makes the document model without exposing its implementation: code that only walks, edits,
// loads and saves documents includes this header and model/xmlparser.h, and compiles without the
// XML library's headers. The loads and saves that report progress are the parser's own
// (model/xmlparser.h).
//
// A new parser with the elements-only switch as given (model/xmlparserxerces.h tells what it
// changes), owned by the caller, who ends it with Release. Null when none could be made.
TXMLParser* CreateXMLParser(bool elementsOnly);
