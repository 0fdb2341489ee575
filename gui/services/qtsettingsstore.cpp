/*
 * Turns section and entry names into QSettings paths and reads or writes values under them. Open
 * replaces the QSettings object, and while there is none, reads answer the caller's default and
 * writes fail. KeyOf checks the names for each read, write and removal, so a refused name behaves
 * like a missing entry. Both writers end in Write, which brings the store up to date before it
 * reports success.
 */
#include "gui/services/qtsettingsstore.h"

#include "gui/services/qtconvert.h"

#include <QCoreApplication>

CQtSettingsStore::CQtSettingsStore() {
    Open(QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

CQtSettingsStore::~CQtSettingsStore() = default;

// Two empty names leave the store closed. The old object goes first, so no later call can reach
// the earlier application's settings.
void CQtSettingsStore::Open(const QString& organisation, const QString& application) {
    m_pSettings.reset();
    if (organisation.isEmpty() && application.isEmpty()) return;
    m_pSettings = std::make_unique<QSettings>(organisation, application);
}

void CQtSettingsStore::SetApplicationKey(std::u16string_view registryKey, std::u16string_view appName) {
    Open(ToQString(registryKey), ToQString(appName));
}

// Section "View\Columns" with entry "Width" gives "View/Columns/Width". An empty section splits
// into one empty part and is refused, as are "A\\B" with its doubled separator and a trailing one.
QString CQtSettingsStore::KeyOf(std::u16string_view section, std::u16string_view entry) {
    QString group = ToQString(section);
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = ToQString(entry);
    // QSettings would take a separator in an entry's name as a group, and drops empty groups.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return QString();
    const QStringList parts = group.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty()) return QString();
    }
    return group + QLatin1Char('/') + name;
}

std::u16string CQtSettingsStore::GetProfileString(std::u16string_view section, std::u16string_view entry,
                                                  std::u16string_view lpszDefault) const {
    const QString key = KeyOf(section, entry);
    if (!m_pSettings || key.isEmpty() || !m_pSettings->contains(key)) return std::u16string(lpszDefault);
    return ToU16String(m_pSettings->value(key).toString());
}

int CQtSettingsStore::GetProfileInt(std::u16string_view section, std::u16string_view entry, int nDefault) const {
    const QString key = KeyOf(section, entry);
    if (!m_pSettings || key.isEmpty() || !m_pSettings->contains(key)) return nDefault;
    bool bOk = false;
    // Spaces around the number are accepted: " 42 " reads as 42, while "42px" or a value too large
    // for int gives nDefault.
    const int nValue = m_pSettings->value(key).toString().trimmed().toInt(&bOk, 10);
    return bOk ? nValue : nDefault;
}

bool CQtSettingsStore::Write(const QString& key, const QVariant& value) {
    if (!m_pSettings || key.isEmpty()) return false;
    m_pSettings->setValue(key, value);
    // setValue reports no result, so the store is synchronised here for status() to cover this
    // write.
    m_pSettings->sync();
    return m_pSettings->status() == QSettings::NoError && m_pSettings->isWritable();
}

bool CQtSettingsStore::WriteProfileString(std::u16string_view section, std::u16string_view entry,
                                          std::u16string_view value) {
    return Write(KeyOf(section, entry), ToQString(value));
}

bool CQtSettingsStore::WriteProfileInt(std::u16string_view section, std::u16string_view entry, int nValue) {
    return Write(KeyOf(section, entry), nValue);
}

bool CQtSettingsStore::RemoveProfileEntry(std::u16string_view section, std::u16string_view entry) {
    const QString key = KeyOf(section, entry);
    // Removing an entry that does not exist answers false.
    if (!m_pSettings || key.isEmpty() || !m_pSettings->contains(key)) return false;
    m_pSettings->remove(key);
    m_pSettings->sync();
    return m_pSettings->status() == QSettings::NoError;
}
