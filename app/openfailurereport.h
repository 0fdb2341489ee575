// COpenFailureReport: the files of one batch of opens (the command line's) that could not be
// opened, gathered into one message instead of one message box each: "These files could not be
// opened:" and a line per file with its reason ("missing.xml: no such file", "notes: is a
// folder"). The loads of a batch end at different times; the report is complete once every file
// of the batch has ended, opened or not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class COpenFailureReport {
public:
    // A file of the batch whose open is under way.
    void Expect(std::u16string_view path);
    // True while the open of path belongs to the batch and has not ended.
    bool IsExpected(std::u16string_view path) const;
    // The open of path has ended; with a reason it failed. Ignored for a path not expected.
    void End(std::u16string_view path, std::u16string_view reason = {});
    // A file of the batch that failed before its open could start.
    void Fail(std::u16string_view path, std::u16string_view reason);

    // No open of the batch is under way any more.
    bool IsComplete() const { return m_vecExpected.empty(); }
    bool HasFailures() const { return !m_vecFailures.empty(); }
    // The message: the first line, a blank line, then "<path>: <reason>" per file in the order the
    // files failed.
    std::u16string Text() const;

    // Why path cannot be opened before any reading: "no such file", "is a folder", "is not a
    // regular file", "may not be read"; empty when nothing stands in the way.
    static std::u16string ReasonBeforeOpening(std::u16string_view path);

private:
    std::vector<std::u16string> m_vecExpected;
    std::vector<std::u16string> m_vecFailures;
};
