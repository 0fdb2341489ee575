// Opens XML files through the document model as the editor does and prints how many open and
// how many fail, grouped by reason. The paths come on standard input, one a line. Every proxy
// setting of the process points at a loopback listener, so that any attempt to fetch something
// over the network would reach it; the scan fails when the listener saw a connection.
//
// Usage: tvq_xml_scan [--list] < paths     (--list also prints each failed file with its reason)

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "base/utfconversion.h"
#include "model/xmlparserxerces.h"
#include "tests/support/loopbacklistener.h"

namespace {

// Sends every protocol the libraries could fetch with to the listener.
void PointProxiesAt(const std::string& address) {
    for (const char* name : {"http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                             "FTP_PROXY", "ALL_PROXY"}) {
        ::setenv(name, ("http://" + address).c_str(), 1);
    }
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
}

// The reason a load failed, as the grouping shows it: the code's text and the model's own reason.
std::string ReasonOf(TXMLParser& parser, int code) {
    return Utf8ReplacingInvalid(XMLResultText(code)) + ": " + Utf8ReplacingInvalid(parser.GetLastErrorText());
}

}  // namespace

int main(int argc, char** argv) {
    const bool list = argc > 1 && std::string(argv[1]) == "--list";
    TLoopbackListener listener;
    if (!listener.IsListening()) {
        std::cerr << "scan: no loopback listener could be opened\n";
        return 2;
    }
    PointProxiesAt(listener.Address());

    std::map<std::string, unsigned> failures;
    unsigned opened = 0;
    unsigned openedWithout = 0;
    unsigned total = 0;
    std::string path;
    TXMLParserXerces parser(true);
    while (std::getline(std::cin, path)) {
        if (path.empty()) {
            continue;
        }
        ++total;
        const int code = parser.LoadFile(Utf16ReplacingInvalid(path).c_str());
        if (code == XML_OK) {
            ++opened;
            openedWithout += *parser.GetSkippedResources() ? 1 : 0;
            continue;
        }
        const std::string reason = ReasonOf(parser, code);
        ++failures[reason];
        if (list) {
            std::cout << "failed: " << path << ": " << reason << "\n";
        }
    }
    std::cout << "files: " << total << "\nopened: " << opened << " (" << openedWithout
              << " without a DTD or entity that is not a local file or cannot be read)\nfailed: " << total - opened
              << "\n";
    for (const auto& [reason, count] : failures) {
        std::cout << "  " << count << "  " << reason << "\n";
    }
    const unsigned connections = listener.Connections();
    std::cout << "network connections seen: " << connections << "\n";
    return connections == 0 ? 0 : 3;
}
