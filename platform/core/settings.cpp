/*
 * Keeps settings in a map whose key joins the application's two names with the section and entry.
 * Reads and writes go through MakeKey, so SetApplicationKey comes first: after a change of names,
 * values written earlier are out of reach until the old names are set again. GetSettingsStore
 * picks between the installed store and this one.
 */
#include "platform/core/settings.h"

#include "platform/core/services.h"

void CMemorySettingsStore::SetApplicationKey(std::u16string_view registryKey, std::u16string_view appName) {
    m_registryKey = registryKey;
    m_appName = appName;
}

CMemorySettingsStore::Key CMemorySettingsStore::MakeKey(std::u16string_view section, std::u16string_view entry) const {
    return {m_registryKey, m_appName, std::u16string(section), std::u16string(entry)};
}

std::u16string CMemorySettingsStore::GetProfileString(std::u16string_view section, std::u16string_view entry,
                                                      std::u16string_view lpszDefault) const {
    const auto it = m_mapValues.find(MakeKey(section, entry));
    // No conversion between the two types takes place: an entry written as the number 5 reads as
    // lpszDefault here, not as "5".
    if (it == m_mapValues.end() || !std::holds_alternative<std::u16string>(it->second))
        return std::u16string(lpszDefault);
    return std::get<std::u16string>(it->second);
}

int CMemorySettingsStore::GetProfileInt(std::u16string_view section, std::u16string_view entry, int nDefault) const {
    const auto it = m_mapValues.find(MakeKey(section, entry));
    if (it == m_mapValues.end() || !std::holds_alternative<int>(it->second)) return nDefault;
    return std::get<int>(it->second);
}

bool CMemorySettingsStore::Write(std::u16string_view section, std::u16string_view entry, Value value) {
    if (section.empty() || entry.empty()) return false;
    // Replaces an earlier value together with its type, so a number written over a string makes
    // GetProfileString fall back to its default.
    m_mapValues[MakeKey(section, entry)] = std::move(value);
    return true;
}

bool CMemorySettingsStore::WriteProfileString(std::u16string_view section, std::u16string_view entry,
                                              std::u16string_view value) {
    return Write(section, entry, std::u16string(value));
}

bool CMemorySettingsStore::WriteProfileInt(std::u16string_view section, std::u16string_view entry, int nValue) {
    return Write(section, entry, nValue);
}

bool CMemorySettingsStore::RemoveProfileEntry(std::u16string_view section, std::u16string_view entry) {
    return m_mapValues.erase(MakeKey(section, entry)) > 0;
}

ISettingsStore& GetSettingsStore() {
    return ServiceOrHeadless<ISettingsStore, CMemorySettingsStore>(GetPlatformServices().pSettings);
}
