#include "platform/docview/recentfiles.h"

#include "base/numbertext.h"
#include "platform/core/pathname.h"
#include "platform/core/settings.h"

#include <algorithm>
#include <utility>

namespace {

std::u16string DoubleAmpersands(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text) {
        out += c;
        if (c == u'&') out += u'&';
    }
    return out;
}

}  // namespace

CRecentFileList::CRecentFileList(std::u16string_view section, std::u16string_view entryPrefix, int nSize)
    : m_section(section), m_entryPrefix(entryPrefix), m_nSize(std::max(nSize, 1)) {}

void CRecentFileList::Add(std::u16string_view path) {
    if (path.empty()) return;
    const std::u16string full = FullPath(path);
    // Removing the old entry first makes a repeated path move up instead of appearing twice: with
    // A, B, C, adding C gives C, A, B and nothing falls off the end.
    m_vecPaths.erase(std::remove(m_vecPaths.begin(), m_vecPaths.end(), full), m_vecPaths.end());
    m_vecPaths.insert(m_vecPaths.begin(), full);
    if (GetCount() > m_nSize) m_vecPaths.resize(static_cast<std::size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= GetCount()) return;
    m_vecPaths.erase(m_vecPaths.begin() + nIndex);
}

std::u16string CRecentFileList::operator[](int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return {};
    return m_vecPaths[static_cast<std::size_t>(nIndex)];
}

std::u16string CRecentFileList::EntryName(int nIndex) const { return m_entryPrefix + DecimalText(nIndex + 1); }

void CRecentFileList::ReadList(const ISettingsStore& store) {
    m_vecPaths.clear();
    // Reading stops at the first gap: if entries 1 and 3 exist but 2 does not, only the first is
    // loaded, and the next WriteList removes the third from the store.
    for (int i = 0; i < m_nSize; ++i) {
        const std::u16string path = store.GetProfileString(m_section, EntryName(i));
        if (path.empty()) break;
        m_vecPaths.push_back(path);
    }
}

bool CRecentFileList::WriteList(ISettingsStore& store) const {
    bool bAllWritten = true;
    for (int i = 0; i < m_nSize; ++i) {
        if (i < GetCount()) {
            // The write stands left of && so that it still runs after an earlier one has failed.
            bAllWritten = store.WriteProfileString(m_section, EntryName(i), m_vecPaths[static_cast<std::size_t>(i)]) &&
                          bAllWritten;
        } else {
            // Without this, a list that became shorter would get its old paths back at the next
            // ReadList. The result does not count towards the return value.
            store.RemoveProfileEntry(m_section, EntryName(i));
        }
    }
    return bAllWritten;
}

std::vector<std::u16string> CRecentFileList::GetMenuTexts() const {
    std::vector<std::u16string> vecTexts;
    for (int i = 0; i < GetCount(); ++i) {
        std::u16string text(u"&");
        text += DecimalText(i + 1);
        text += u' ';
        text += DoubleAmpersands(m_vecPaths[static_cast<std::size_t>(i)]);
        vecTexts.push_back(std::move(text));
    }
    return vecTexts;
}
