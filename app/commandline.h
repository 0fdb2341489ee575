// CVelquinCommandLineInfo: what the editor's command line asks for. Every argument that is not an
// option names a file to open, in the order given; "--help" and "--version" ask for information
// only; any other option is an error. The text of the answers to those three is here as well.
#pragma once

#include "platform/docview/winapp.h"

#include <iosfwd>
#include <string>
#include <vector>

class CVelquinCommandLineInfo : public CCommandLineInfo {
public:
    enum class Request { Run, Help, Version, UnknownOption };

    // param comes without its first '-' (the framework removes it), so "--help" arrives as "-help".
    void ParseParam(std::u16string_view param, BOOL bFlag, BOOL bLast) override;

    Request m_request = Request::Run;
    // The files to open, in order.
    std::vector<std::u16string> m_vecFileNames;
    // The first option not understood, as it was written.
    std::u16string m_strUnknownOption;
};

// The exit status of the program for a request that ends it before the editor starts ("--help",
// "--version": 0; an unknown option: 2), after writing its text to out or err; -1 for Run, with
// nothing written.
int AnswerInformationRequest(const CVelquinCommandLineInfo& info, std::ostream& out, std::ostream& err);
