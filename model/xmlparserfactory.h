#pragma once

#include "model/xmlnode.h"

#include <string>

class TXMLParser;

// Makes the document model without exposing its implementation: code that only walks, edits,
// loads and saves documents includes this header and model/xmlparser.h, and compiles without the
// XML library's headers.
//
// A new parser with the elements-only switch as given (model/xmlparserxerces.h tells what it
// changes), owned by the caller, who ends it with Release. Null when none could be made.
TXMLParser* CreateXMLParser(bool elementsOnly);

// The parser's LoadFile, reporting to progress as it goes and stopping (failing) once progress
// is cancelled; a parser that cannot report just loads. Meant for a load on another thread: the
// parser is used by that thread alone until the load returns.
class TLoadProgress;
int LoadFileWithProgress(TXMLParser& parser, const XMLCh* path, TLoadProgress& progress);

// The parser's SaveFile, counting the bytes written into progress as it goes (a parser that
// cannot count just saves). Like the load, meant for another thread that alone uses the parser
// until the save returns.
class TSaveProgress;
int SaveFileWithProgress(TXMLParser& parser, const XMLCh* path, TSaveProgress& progress);

// The bytes the parser's SaveFile would write to the file, into bytes; XML_OK or the codes of
// SaveToBuffer (XML_NO_SERIALIZER for a parser that cannot tell them).
int SaveToBytes(TXMLParser& parser, std::string& bytes);
