// Opens an XML file into a tree as the editor does, changes the value of its first attribute
// (the value gets "-x" appended), saves the result to another file through the write-back and
// prints the changed attribute as name, a tab and the new value. scripts/roundtrip-check.sh
// compares the two files' canonical forms with it.
// Exit codes: 0 saved; 2 the file did not open; 3 it has no attribute; 4 the save failed.

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/utfconversion.h"
#include "opendocument.h"
#include "view/xmllabels.h"

namespace {

// The first attribute item in tree order, or null.
HTREEITEM FirstAttributeItem(const CTreeCtrl& tree) {
    std::vector<HTREEITEM> pending{tree.GetRootItem()};
    while (!pending.empty()) {
        const HTREEITEM hItem = pending.back();
        pending.pop_back();
        if (tree.GetItemTextView(hItem) == g_szAttributesLabel && tree.GetChildItem(hItem)) {
            return tree.GetChildItem(hItem);
        }
        std::vector<HTREEITEM> children;
        for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h)) children.push_back(h);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s input.xml output.xml\n", argv[0]);
        return 1;
    }
    TOpenDocument document;
    if (!document.Open(argv[1])) return 2;
    const HTREEITEM hAttribute = FirstAttributeItem(document.tree);
    if (!hAttribute) return 3;
    const TLabelParts parts = SplitLabel(document.tree.GetItemTextView(hAttribute));
    const std::u16string name(parts.name);
    const std::u16string value = std::u16string(parts.value) + u"-x";
    document.tree.SetItemText(hAttribute, name + u"=" + value);
    const std::filesystem::path output(argv[2]);
    if (!document.WriteBack() || document.parser.SaveFile(output.u16string().c_str()) != XML_OK) return 4;
    std::printf("%s\t%s\n", Utf8ReplacingInvalid(name).c_str(), Utf8ReplacingInvalid(value).c_str());
    return 0;
}
