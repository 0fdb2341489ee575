// The completion list of a label edit: of what the grammar offers at the item's place
// (view/grammarguide.h), the entries that begin with what is typed of the part being completed:
// the name before "=", or the value after it. Up and Down move the current row (staying at the
// ends), Tab or Enter takes it into the label, Escape closes the list and leaves the edit going.
// The list shows nothing when nothing fits, or when all that fits is what is typed already.
#pragma once

#include "view/grammarguide.h"

#include <string>
#include <string_view>
#include <vector>

// The part of a label that a completion replaces: the name (the whole label while it has no
// "="), or the value after the first "=".
struct TLabelFragment {
    bool bValue = false;
    std::u16string_view name;
    std::u16string_view typed;
};
TLabelFragment FragmentOf(std::u16string_view label);

class TCompletionList {
public:
    // Offers those of entries that fit label; the one typed in full is current, else the first.
    void Offer(std::vector<TGuideEntry> entries, std::u16string_view label);
    void Close();
    bool IsOpen() const { return !m_entries.empty(); }
    const std::vector<TGuideEntry>& Entries() const { return m_entries; }
    int Current() const { return m_nCurrent; }
    // The rows as shown: the text, with " (required)" after an attribute the element needs.
    std::vector<std::u16string> Rows() const;
    // Moves the current row by delta, staying within the list.
    void Move(int delta);
    // label with the current entry in place of the part being completed; an attribute's name
    // comes with its "=", so that its values are offered next.
    std::u16string Take(std::u16string_view label) const;

private:
    std::vector<TGuideEntry> m_entries;
    int m_nCurrent = 0;
};
