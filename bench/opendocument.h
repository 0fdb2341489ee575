// An open document as the editor holds it, for the benchmarks of the XML view: the model and a
// filled tree in a window of the view's size.
#pragma once

#include <filesystem>

#include "model/xmlparserxerces.h"
#include "view/elementbindings.h"
#include "view/xmltreectrl.h"

struct TOpenDocument {
    TXMLParserXerces parser{true};
    CWnd parent;
    CXMLTreeCtrl tree;
    TElementBindings& bindings = tree.GetBindings();

    // Loads the file and fills the tree; false when either fails.
    bool Open(const std::filesystem::path& path);
    // The two halves of Open: the tree's windows and the model's load, then the fill.
    bool Load(const std::filesystem::path& path);
    void Fill();
    ~TOpenDocument();

    // Brings the model in line with the tree as a save does; false when it refuses.
    bool WriteBack();
    // 1,000 edits spread over the tree, a fifth of each kind: element renames, attribute changes,
    // new elements, moves and deletions of elements without child elements.
    void ApplyScatteredEdits();
};
