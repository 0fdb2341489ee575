#include "opendocument.h"

#include "view/treefill.h"
#include "view/velquinview.h"

bool TOpenDocument::Open(const std::filesystem::path& path) {
    if (!parent.CreateEx(0, CRect(0, 0, 500, 400), nullptr, 1) ||
        !tree.Create(CTVelquinView::kTreeStyle, CRect(0, 0, 500, 400), &parent, 1234)) {
        return false;
    }
    TXMLNode root;
    if (parser.LoadFile(path.u16string().c_str()) != XML_OK || parser.GetRoot(&root) != XML_OK) {
        return false;
    }
    TTreeFill(parser, tree).AddElement(root, nullptr);
    return true;
}

TOpenDocument::~TOpenDocument() {
    tree.DestroyWindow();
    parent.DestroyWindow();
}
