// Opens an XML file into a tree as the editor does, changes the value of its first attribute
// (the value gets "-x" appended), saves the result to another file through the write-back and
// prints the changed attribute as name, a tab and the new value. scripts/roundtrip-check.sh
// compares the two files' canonical forms with it.
// Exit codes: 0 saved; 2 the file did not open; 3 it has no attribute; 4 the save failed.

#include <cstdio>
#include <filesystem>
#include <string>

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

std::string Utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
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
    std::printf("%s\t%s\n", Utf8(name).c_str(), Utf8(value).c_str());
    return 0;
}
