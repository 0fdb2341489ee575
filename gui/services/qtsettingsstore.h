// CQtSettingsStore: per-user settings kept with QSettings in the desktop's native place:
// organisation = the registry key, application = the application's name, a section is a group
// (a backslash in a section name separates nested groups, as in a registry path). The native
// store keeps text, so a number reads back as its decimal text through GetProfileString, and
// GetProfileInt reads a value only when the whole text is a number. Nothing is written until an
// application key has been chosen.
#pragma once

#include "platform/core/settings.h"

#include <QSettings>

#include <memory>

class CQtSettingsStore : public ISettingsStore {
public:
    // Uses the application's organisation and name until SetApplicationKey chooses others.
    CQtSettingsStore();
    ~CQtSettingsStore() override;

    void SetApplicationKey(std::u16string_view registryKey, std::u16string_view appName) override;
    std::u16string GetProfileString(std::u16string_view section, std::u16string_view entry,
                                    std::u16string_view lpszDefault = {}) const override;
    int GetProfileInt(std::u16string_view section, std::u16string_view entry, int nDefault) const override;
    bool WriteProfileString(std::u16string_view section, std::u16string_view entry, std::u16string_view value) override;
    bool WriteProfileInt(std::u16string_view section, std::u16string_view entry, int nValue) override;
    bool RemoveProfileEntry(std::u16string_view section, std::u16string_view entry) override;

private:
    // "group/entry" for QSettings, or an empty string for a section or entry that cannot be stored.
    static QString KeyOf(std::u16string_view section, std::u16string_view entry);
    void Open(const QString& organisation, const QString& application);
    bool Write(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> m_pSettings;  // null while no application key is known
};
