/*
 * Narrows suggestions to those that continue what is typed in a label, keeps a current row among
 * them, and writes that row back into the label. Offer() and Take() both split the label with
 * FragmentOf(), so the part used for filtering is also the part replaced. An empty entry list is
 * the closed state, and the row index means something only while there are entries.
 */
#include "view/completionlist.h"

#include <algorithm>

namespace {

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Whether text begins with typed, regardless of the case of ASCII letters.
bool BeginsWith(std::u16string_view text, std::u16string_view typed) {
    // Keeps the comparison below inside text, since std::equal reads as many characters from text
    // as typed has.
    if (typed.size() > text.size()) return false;
    return std::equal(typed.begin(), typed.end(), text.begin(),
                      [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); });
}

}  // namespace

TLabelFragment FragmentOf(std::u16string_view label) {
    // Only the first "=" separates: "a=b=c" gives the name "a" and the typed part "b=c". After
    // "a=" the typed part is empty, which every entry fits.
    const std::size_t separator = label.find(u'=');
    if (separator == std::u16string_view::npos) return {false, label, label};
    return {true, label.substr(0, separator), label.substr(separator + 1)};
}

void TCompletionList::Offer(std::vector<TGuideEntry> entries, std::u16string_view label) {
    const std::u16string_view typed = FragmentOf(label).typed;
    std::erase_if(entries, [typed](const TGuideEntry& entry) { return !BeginsWith(entry.text, typed); });
    if (entries.size() == 1 && entries.front().text == typed) entries.clear();
    m_entries = std::move(entries);
    // What is typed in full stays what Enter takes.
    const auto exact = std::find_if(m_entries.begin(), m_entries.end(),
                                    [typed](const TGuideEntry& entry) { return entry.text == typed; });
    m_nCurrent = exact == m_entries.end() ? 0 : static_cast<int>(exact - m_entries.begin());
}

void TCompletionList::Close() {
    m_entries.clear();
    m_nCurrent = 0;
}

std::vector<std::u16string> TCompletionList::Rows() const {
    std::vector<std::u16string> rows;
    for (const TGuideEntry& entry : m_entries) rows.push_back(entry.text + (entry.bRequired ? u" (required)" : u""));
    return rows;
}

void TCompletionList::Move(int delta) {
    // Without entries the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (m_entries.empty()) return;
    m_nCurrent = std::clamp(m_nCurrent + delta, 0, static_cast<int>(m_entries.size()) - 1);
}

std::u16string TCompletionList::Take(std::u16string_view label) const {
    if (m_entries.empty()) return std::u16string(label);
    const TGuideEntry& entry = m_entries[static_cast<std::size_t>(m_nCurrent)];
    const TLabelFragment fragment = FragmentOf(label);
    if (fragment.bValue) return std::u16string(fragment.name) + u"=" + entry.text;
    if (entry.kind == TGuideEntry::EKind::Attribute) return entry.text + u"=";
    return entry.text;
}
