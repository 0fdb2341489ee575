// CDragDataEx: the drag of a multi-selection tree. It carries the whole selection, so its drag
// image shows the icons and labels of every selected item (CEditTreeCtrlEx::CreateMultiDragImage)
// instead of the picture of the dragged item alone. Everything else is CDragData's.
#pragma once

#include "treectrl/dragdata.h"

class CEditTreeCtrlEx;

class CDragDataEx : public CDragData {
public:
    CDragDataEx(CEditTreeCtrlEx* pTree, HTREEITEM hDragItem, bool bRightDrag);
    ~CDragDataEx() override = default;

    // Makes the drag image of the current selection and shows it at the cursor; without a picture
    // the drag goes on without one.
    void CreateDragImage() override;

private:
    CEditTreeCtrlEx& Tree() const;
};
