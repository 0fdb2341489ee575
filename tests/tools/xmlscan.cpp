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

#include "model/xmlparserxerces.h"
#include "tests/support/loopbacklistener.h"

namespace {

std::u16string FromUtf8(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += extra + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size()) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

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
    return ToUtf8(XMLResultText(code)) + ": " + ToUtf8(parser.GetLastErrorText());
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
        const int code = parser.LoadFile(FromUtf8(path).c_str());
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
