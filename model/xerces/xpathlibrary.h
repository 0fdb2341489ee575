#pragma once

// Starts and ends the XPath library (model/xpathsearch.h), which works on the XML library's DOM:
// started after the XML library, ended before it.
void StartXPathLibrary();
void EndXPathLibrary();
