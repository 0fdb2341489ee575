/*
 * Gives TXMLParser's virtual destructor its one out-of-line definition.
 */
#include "model/xmlparser.h"

TXMLParser::~TXMLParser() = default;
