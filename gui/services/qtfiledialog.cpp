/*
 * Turns a platform file request into a QFileDialog, runs it modally and hands back the chosen
 * path. The caller's string is written only when the dialog was accepted with a path; otherwise
 * the result is false and the string keeps its value.
 */
#include "gui/services/qtfiledialog.h"

#include "gui/services/qtconvert.h"
#include "gui/services/qtfocuskeeper.h"
#include "gui/services/qtwindowhost.h"

#include <QFileDialog>

QStringList NameFilters(const std::vector<FileFilter>& filters) {
    QStringList result;
    for (const FileFilter& filter : filters) {
        // Patterns "*.xml; *.xsd;" with the description "Schemas" become "Schemas (*.xml *.xsd)".
        QStringList patterns = ToQString(filter.patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) pattern = pattern.trimmed();
        // A part made of blanks passes the split and is empty only after trimming, so it is
        // removed here; a filter left without patterns is skipped.
        patterns.removeAll(QString());
        if (patterns.isEmpty()) continue;
        result << QStringLiteral("%1 (%2)").arg(ToQString(filter.description), patterns.join(QLatin1Char(' ')));
    }
    return result;
}

bool CQtFileDialog::RunFileDialog(const FileDialogRequest& request, std::u16string* pPath) {
    if (!pPath) return false;
    const CQtFocusKeeper keepFocus;
    QWidget* pParent = ClientWidgetOf(request.pParent);
    // The main window stands in when the request's window has no client widget; if it has been
    // destroyed, the QPointer gives null and the dialog has no parent.
    QFileDialog dialog(pParent ? pParent->window() : m_pMainWindow.data());
    dialog.setAcceptMode(request.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // The flag counts only for opening, since a file to be saved may not exist yet.
    dialog.setFileMode(request.bOpen && (request.dwFlags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                              : QFileDialog::AnyFile);
    // The descriptions usually name their patterns already; the patterns appended for Qt stay hidden.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Qt's option is the reverse of the flag: without OFN_OVERWRITEPROMPT the question is switched
    // off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.dwFlags & OFN_OVERWRITEPROMPT) == 0);
    const QStringList filters = NameFilters(request.filters);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    if (!request.initialFileName.empty()) dialog.selectFile(ToQString(request.initialFileName));
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return false;
    *pPath = ToU16String(chosen.front());
    return true;
}
