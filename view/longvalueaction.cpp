/*
 * Swaps the kept entry with the item's, so Undo and Redo are one operation.
 */
#include "view/longvalueaction.h"

void CLongValueAction::Swap() {
    std::optional<TLongValues::TEntry> current;
    if (m_longValues.IsCut(m_hItem)) {
        current = m_longValues.Keep(m_hItem);
    }
    m_longValues.Set(m_hItem, std::move(m_entry));
    m_entry = std::move(current);
}
