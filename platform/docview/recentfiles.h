// The recent-file list: the paths of the files opened or saved last, most recent first, kept in
// the per-user settings under one section with entries "File1", "File2", ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ISettingsStore;

class CRecentFileList {
public:
    // nSize is the most entries kept (at least 1). entryPrefix + number names each entry.
    CRecentFileList(std::u16string_view section, std::u16string_view entryPrefix, int nSize);

    // Puts the path first (in its full form), removing an older entry of the same path and the
    // entry that falls off the end. An empty path is ignored.
    void Add(std::u16string_view path);
    // Removes the entry at nIndex; out of range does nothing.
    void Remove(int nIndex);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_vecPaths.size()); }
    // The path at nIndex, or an empty string.
    std::u16string operator[](int nIndex) const;

    // Reads the entries in order; a missing or empty entry ends the list.
    void ReadList(const ISettingsStore& store);
    // Writes the entries and removes the places beyond them. Answers whether every write succeeded.
    bool WriteList(ISettingsStore& store) const;

    // The menu texts "&1 path", "&2 path", ... ('&' in a path doubled so that it shows as itself).
    std::vector<std::u16string> GetMenuTexts() const;

private:
    std::u16string EntryName(int nIndex) const;

    std::u16string m_section;
    std::u16string m_entryPrefix;
    int m_nSize;
    std::vector<std::u16string> m_vecPaths;
};
