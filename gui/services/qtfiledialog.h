// CQtFileDialog: file dialogs as QFileDialog: open or save, the request's filters, initial file
// name and default extension, the overwrite question when the request asks for it.
#pragma once

#include "platform/core/filedialog.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class CQtFileDialog : public IFileDialogService {
public:
    explicit CQtFileDialog(QWidget* pMainWindow) : m_pMainWindow(pMainWindow) {}
    bool RunFileDialog(const FileDialogRequest& request, std::u16string* pPath) override;

private:
    QPointer<QWidget> m_pMainWindow;
};

// QFileDialog's name filters for the request's filters: "description (pattern pattern)".
QStringList NameFilters(const std::vector<FileFilter>& filters);
