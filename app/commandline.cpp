/*
 * Sorts the command line into files to open and one request, then turns that request into text and
 * an exit status. All arguments must be parsed before the answer is asked for. A result of 0 or 2
 * ends the program, while -1 lets start-up go on.
 */
#include "app/commandline.h"

#include "base/utfconversion.h"

#include <ostream>

namespace {

constexpr char kUsage[] =
    "usage: tvelquin [--help] [--version] [FILE...]\n"
    "Opens each XML FILE in a window of its own, in the order given.\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

constexpr char kVersion[] = "tvelquin 1.0.0.1\n";

}  // namespace

void CVelquinCommandLineInfo::ParseParam(std::u16string_view param, BOOL bFlag, BOOL /*bLast*/) {
    if (!bFlag) {
        m_vecFileNames.emplace_back(param);
        m_nShellCommand = FileOpen;
        if (m_strFileName.empty()) m_strFileName = param;
        return;
    }
    // File names return above this test, so they are still collected after a request is set. With
    // "--version --help" the first sets Version and the second is dropped.
    if (m_request != Request::Run) return;  // the first request decides
    if (param == u"-help") {
        m_request = Request::Help;
    } else if (param == u"-version") {
        m_request = Request::Version;
    } else {
        m_request = Request::UnknownOption;
        // Puts back the '-' removed before the call: "--foo" arrives as "-foo" and is kept as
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
            err << "tvelquin: unknown option '" << Utf8ReplacingInvalid(info.m_strUnknownOption) << "'\n"
                << kUsage << std::flush;
            return 2;
    }
    return -1;
}
