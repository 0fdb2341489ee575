// File dialogs: CFileDialog asks for a file to open or a name to save under, through the installed
// IFileDialogService.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <string_view>
#include <vector>

class CWnd;

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// One entry of a filter: what the person reads and the patterns it stands for ("*.xml;*.xsl").
struct FileFilter {
    std::u16string description;
    std::u16string patterns;
};

// What a file dialog is asked to do.
struct FileDialogRequest {
    bool bOpen = true;                // open an existing file, or choose a name to save under
    std::u16string defaultExtension;  // without the dot; added to a chosen name that has none
    std::u16string initialFileName;
    DWORD dwFlags = 0;
    std::vector<FileFilter> filters;
    CWnd* pParent = nullptr;
};

class IFileDialogService {
public:
    virtual ~IFileDialogService() = default;
    // Shows the dialog; on OK stores the chosen path in *pPath and answers true.
    virtual bool RunFileDialog(const FileDialogRequest& request, std::u16string* pPath) = 0;
};

// Without a person to choose, every dialog is cancelled.
class CHeadlessFileDialog : public IFileDialogService {
public:
    bool RunFileDialog(const FileDialogRequest& /*request*/, std::u16string* /*pPath*/) override { return false; }
};

// Splits "Text|*.txt|All Files (*.*)|*.*||" into its entries; an entry without patterns is dropped.
std::vector<FileFilter> ParseFileFilter(std::u16string_view filter);

class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, std::u16string_view defaultExtension = {}, std::u16string_view fileName = {},
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, std::u16string_view filter = {},
                CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with the chosen path, or IDCANCEL. An empty path counts as a cancel.
    virtual int DoModal();
    // The full path chosen (empty before DoModal answered IDOK).
    std::u16string GetPathName() const { return m_path; }
    // The part of the path after the last '/'.
    std::u16string GetFileName() const;

private:
    FileDialogRequest m_request;
    std::u16string m_path;
};
