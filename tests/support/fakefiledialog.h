// A file dialog that records each request and answers from the test's script: a path (OK) or a
// cancel.
#pragma once

#include "platform/core/filedialog.h"
#include "tests/support/scriptedfake.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class CFakeFileDialog : public IFileDialogService, public CScriptedFake {
public:
    void ChoosePath(std::u16string path) { m_answers.emplace_back(std::move(path)); }
    void Cancel() { m_answers.emplace_back(std::nullopt); }
    const std::vector<FileDialogRequest>& Requests() const { return m_vecRequests; }

    // The next scripted answer; with none left, records an unexpected dialog and cancels it.
    bool RunFileDialog(const FileDialogRequest& request, std::u16string* pPath) override;
    std::vector<std::string> UnusedScript() const override;

private:
    std::deque<std::optional<std::u16string>> m_answers;
    std::vector<FileDialogRequest> m_vecRequests;
};
