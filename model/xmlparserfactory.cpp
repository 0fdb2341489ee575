/*
 * Makes the Xerces-backed parser; a failed allocation gives null, not an exception.
 */
#include "model/xmlparserfactory.h"

#include <new>

#include "model/xmlparserxerces.h"

TXMLParser* CreateXMLParser(bool elementsOnly) { return new (std::nothrow) TXMLParserXerces(elementsOnly); }
