/*
 * Turns a filter string and the dialog's options into one request, runs it through the file dialog
 * service and completes the chosen path. The constructor fills the request and DoModal leaves it
 * unchanged; the path is cleared before each run, so a cancel leaves no earlier choice behind.
 */
#include "platform/core/filedialog.h"

#include "base/filename.h"

#include "platform/core/messagebox.h"
#include "platform/core/modalfocus.h"
#include "platform/core/services.h"

namespace {

// Adds ".ext" to a path whose file name has no extension.
std::u16string WithDefaultExtension(std::u16string path, const std::u16string& extension) {
    // Only the file name is searched for a dot: with "xml", "/a.b/c" becomes "/a.b/c.xml", while
    // "/a/c.txt" stays.
    if (extension.empty() || FileNamePart(path).find(u'.') != std::u16string_view::npos) return path;
    return path + u"." + extension;
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::u16string_view filter) {
    std::vector<FileFilter> filters;
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    for (std::size_t nBar = filter.find(u'|'); nBar != std::u16string_view::npos; nBar = filter.find(u'|', start)) {
        parts.push_back(filter.substr(start, nBar - start));
        start = nBar + 1;
    }
    parts.push_back(filter.substr(start));
    // "Text|*.txt||" splits into "Text", "*.txt" and two empty parts; the empty pair is dropped,
    // as is a last part without a partner.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i + 1].empty()) filters.push_back({std::u16string(parts[i]), std::u16string(parts[i + 1])});
    }
    return filters;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, std::u16string_view defaultExtension, std::u16string_view fileName,
                         DWORD dwFlags, std::u16string_view filter, CWnd* pParentWnd) {
    m_request.bOpen = bOpenFileDialog != FALSE;
    m_request.defaultExtension = defaultExtension;
    m_request.initialFileName = fileName;
    m_request.dwFlags = dwFlags;
    m_request.filters = ParseFileFilter(filter);
    m_request.pParent = pParentWnd;
}

int CFileDialog::DoModal() {
    std::u16string path;
    m_path.clear();
    const CModalFocusKeeper keepFocus;
    if (!ServiceOrHeadless<IFileDialogService, CHeadlessFileDialog>(GetPlatformServices().pFileDialog)
             .RunFileDialog(m_request, &path) ||
        path.empty())
        return IDCANCEL;
    m_path = WithDefaultExtension(std::move(path), m_request.defaultExtension);
    return IDOK;
}

std::u16string CFileDialog::GetFileName() const { return std::u16string(FileNamePart(m_path)); }
