// An open document as the editor holds it, for the benchmarks of the XML view: the model and a
// filled tree in a window of the view's size.
#pragma once

#include <filesystem>

#include "model/xmlparserxerces.h"
#include "view/xmltreectrl.h"

struct TOpenDocument {
    TXMLParserXerces parser{true};
    CWnd parent;
    CXMLTreeCtrl tree;

    // Loads the file and fills the tree; false when either fails.
    bool Open(const std::filesystem::path& path);
    ~TOpenDocument();
};
