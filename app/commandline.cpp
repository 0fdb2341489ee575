/*
 * Turns the command line into a list of files and at most one information request. ParseParam
 * takes one argument at a time and records what it asks for; once parsing has ended,
 * AnswerInformationRequest writes the matching text and returns the exit status. A status of 0 or
 * more makes CTVelquinApp::InitInstance stop before any window exists, while -1 lets it go on to
 * the files.
 */
#include "app/commandline.h"

#include <ostream>

namespace {

constexpr char kUsage[] =
    "usage: tvelquin [--help] [--version] [FILE...]\n"
    "Opens each XML FILE in a window of its own, in the order given.\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

constexpr char kVersion[] = "tvelquin 1.0.0.1\n";

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600, written below as F0 9F 98 80. The length test keeps text[i + 1]
        // inside the text.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xC0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xE0 | (c >> 12));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | (c >> 18));
            result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

}  // namespace

void CVelquinCommandLineInfo::ParseParam(std::u16string_view param, BOOL bFlag, BOOL /*bLast*/) {
    if (!bFlag) {
        m_vecFileNames.emplace_back(param);
        m_nShellCommand = FileOpen;
        if (m_strFileName.empty()) m_strFileName = param;
        return;
    }
    // "--help --bogus" stays Help with status 0; in the reverse order the status is 2. File names
    // were handled above, so they are collected even after an option.
    if (m_request != Request::Run) return;  // the first request decides
    if (param == u"-help") {
        m_request = Request::Help;
    } else if (param == u"-version") {
        m_request = Request::Version;
    } else {
        m_request = Request::UnknownOption;
        // Puts back the dash the framework removed: "--foo" arrives as "-foo" and is reported as
        // "--foo".
        m_strUnknownOption = u"-" + std::u16string(param);
    }
}

int AnswerInformationRequest(const CVelquinCommandLineInfo& info, std::ostream& out, std::ostream& err) {
    switch (info.m_request) {
        case CVelquinCommandLineInfo::Request::Run:
            return -1;
        case CVelquinCommandLineInfo::Request::Help:
            out << kUsage << std::flush;
            return 0;
        case CVelquinCommandLineInfo::Request::Version:
            out << kVersion << std::flush;
            return 0;
        case CVelquinCommandLineInfo::Request::UnknownOption:
            err << "tvelquin: unknown option '" << ToUtf8(info.m_strUnknownOption) << "'\n" << kUsage << std::flush;
            return 2;
    }
    return -1;
}
