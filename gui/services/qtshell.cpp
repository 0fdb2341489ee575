/*
 * Decides whether an address may be opened and passes it to the desktop only then. Refusal travels
 * as an invalid QUrl, which OpenWithDefaultHandler turns into false without calling the desktop.
 */
#include "gui/services/qtshell.h"

#include "gui/services/qtconvert.h"

#include <QDesktopServices>
#include <QDir>

#include <array>

namespace {

constexpr std::array<const char*, 4> kAllowedSchemes = {"http", "https", "mailto", "file"};

bool IsAllowedScheme(const QString& scheme) {
    for (const char* pszAllowed : kAllowedSchemes) {
        if (scheme.compare(QLatin1String(pszAllowed), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

}  // namespace

QUrl OpenableUrl(std::u16string_view address) {
    const QString text = ToQString(address).trimmed();
    if (text.isEmpty()) return QUrl();
    // Paths are recognised before URL parsing, because a drive letter as in "C:\notes.txt" would
    // otherwise be taken for a scheme and refused.
    if (QDir::isAbsolutePath(text) && !text.contains(QLatin1String("://"))) return QUrl::fromLocalFile(text);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !IsAllowedScheme(url.scheme())) return QUrl();
    // A web address names a host.
    if (url.scheme().startsWith(QLatin1String("http"), Qt::CaseInsensitive) && url.host().isEmpty()) return QUrl();
    return url;
}

bool CQtShell::OpenWithDefaultHandler(std::u16string_view address) {
    const QUrl url = OpenableUrl(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}
