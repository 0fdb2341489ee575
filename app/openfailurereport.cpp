/*
 * Keeps two lists: opens still under way and failure lines ready to show. Expect adds to the
 * first, End takes from it and, given a reason, passes the file to Fail, which also takes files
 * that never started. The report is complete when the first list is empty.
 */
#include "app/openfailurereport.h"

#include "platform/core/pathname.h"

#include <algorithm>
#include <filesystem>

#include <unistd.h>

// FullPath is applied here and in each lookup, so both sides compare in the same form. A path
// expected twice gets two entries.
void COpenFailureReport::Expect(std::u16string_view path) { m_vecExpected.emplace_back(FullPath(path)); }

bool COpenFailureReport::IsExpected(std::u16string_view path) const {
    return std::find(m_vecExpected.begin(), m_vecExpected.end(), FullPath(path)) != m_vecExpected.end();
}

void COpenFailureReport::End(std::u16string_view path, std::u16string_view reason) {
    const auto it = std::find(m_vecExpected.begin(), m_vecExpected.end(), FullPath(path));
    if (it == m_vecExpected.end()) {
        return;
    }
    // Removes one entry only, so a path expected twice needs two calls.
    m_vecExpected.erase(it);
    if (!reason.empty()) {
        Fail(path, reason);
    }
}

void COpenFailureReport::Fail(std::u16string_view path, std::u16string_view reason) {
    m_vecFailures.push_back(std::u16string(path) + u": " + std::u16string(reason));
}

std::u16string COpenFailureReport::Text() const {
    std::u16string text =
        m_vecFailures.size() == 1 ? u"This file could not be opened:\n" : u"These files could not be opened:\n";
    for (const std::u16string& line : m_vecFailures) {
        text += u"\n" + line;
    }
    return text;
}

std::u16string COpenFailureReport::ReasonBeforeOpening(std::u16string_view path) {
    const std::optional<std::string> native = NativePath(path);
    if (!native) {
        return u"is not a usable file name";
    }
    std::error_code error;
    // Passing error keeps this call from throwing; a failed lookup shows in the status.
    const std::filesystem::file_status status = std::filesystem::status(*native, error);
    if (!std::filesystem::exists(status)) {
        return u"no such file";
    }
    if (std::filesystem::is_directory(status)) {
        return u"is a folder";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return u"is not a regular file";
    }
    // Asked last, so an unreadable folder is still reported as a folder.
    if (::access(native->c_str(), R_OK) != 0) {
        return u"may not be read";
    }
    return {};
}
