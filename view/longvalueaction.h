// The part of an edit step that changes which whole value a cut label stands for
// (view/longvalues.h): keeps the other entry and swaps it with the item's. The entry it keeps
// holds its value itself, so that undoing past a save gives back the value as it was typed.
#pragma once

#include "treectrl/treeeditactions.h"
#include "view/longvalues.h"

#include <optional>

class CLongValueAction : public CTreeEditAction {
public:
    CLongValueAction(TLongValues& longValues, HTREEITEM hItem, std::optional<TLongValues::TEntry> before)
        : m_longValues(longValues), m_hItem(hItem), m_entry(std::move(before)) {}
    void Undo(CTreeCtrl& /*tree*/) override { Swap(); }
    void Redo(CTreeCtrl& /*tree*/) override { Swap(); }
    std::size_t GetMemoryBytes() const override { return sizeof(*this); }
    void ReportTouches(ITreeEditTouches& touches) const override { touches.LabelChanged(m_hItem); }

private:
    void Swap();

    TLongValues& m_longValues;
    HTREEITEM m_hItem;
    std::optional<TLongValues::TEntry> m_entry;
};
