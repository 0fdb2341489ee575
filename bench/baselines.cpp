/*
 * Times plain Xerces-C parses and saves and runs the registered benchmarks. Each timed lambda
 * holds the whole life of its parser or serializer, so construction and release count toward the
 * figure. The save builds the complete text in memory first, then writes and flushes it.
 */
#include "baselines.h"

#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "benchmemory.h"
#include "benchtiming.h"
#include "model/lsimplementation.h"

XERCES_CPP_NAMESPACE_USE

TBareParse BareParse(const std::filesystem::path& path, const std::function<void(const DOMDocument*)>& inspect) {
    TBareParse result;
    result.m_dCpuSeconds = CpuSecondsOf([&] {
        // Taken before the parser exists, so the difference covers the parser's own heap as well
        // as the DOM.
        const std::size_t before = HeapInUseBytes();
        XercesDOMParser parser;
        parser.parse(path.c_str());
        // Read while the parser lives, because its destructor frees the document; for the same
        // reason inspect must not keep the pointer for later.
        result.m_nHeldBytes = HeapInUseBytes() - before;
        benchmark::DoNotOptimize(parser.getDocument());
        if (inspect) {
            inspect(parser.getDocument());
        }
    });
    return result;
}

double BareValidatingParseSeconds(const std::filesystem::path& path, const std::filesystem::path& schemaPath) {
    return WallSecondsOf([&] {
        XercesDOMParser parser;
        parser.setDoNamespaces(true);
        parser.setDoSchema(true);
        parser.setValidationScheme(XercesDOMParser::Val_Always);
        XMLCh* location = XMLString::transcode(schemaPath.c_str());
        parser.setExternalNoNamespaceSchemaLocation(location);
        parser.parse(path.c_str());
        benchmark::DoNotOptimize(parser.getDocument());
        XMLString::release(&location);
    });
}

namespace {

// Writes the UTF-16 text with its byte order mark and waits for the disk; answers whether every
// step succeeded.
bool WriteAndFlush(const std::filesystem::path& path, const XMLCh* text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const char mark[] = {'\xFF', '\xFE'};
    // A failed or short step skips those after it, yet the descriptor is closed either way.
    bool written = ::write(fd, mark, 2) == 2;
    // The length counts UTF-16 units up to the terminating null: 3 units make 6 bytes.
    const std::size_t bytes = std::char_traits<char16_t>::length(text) * sizeof(XMLCh);
    written = written && ::write(fd, text, bytes) == static_cast<ssize_t>(bytes);
    written = written && ::fsync(fd) == 0;
    ::close(fd);
    return written;
}

}  // namespace

double BareSaveSeconds(DOMDocument* document, const std::filesystem::path& path) {
    return WallSecondsOf([&] {
        DOMLSSerializer* serializer = GetLSImplementation()->createLSSerializer();
        XMLCh* text = serializer->writeToString(document);
        const bool written = WriteAndFlush(path, text);
        benchmark::DoNotOptimize(written);
        XMLString::release(&text);
        serializer->release();
    });
}

int RunRegisteredBenchmarks(int argc, char** argv) {
    // Initialize takes the flags it knows out of argv, so whatever remains is unrecognised and
    // ends the run with 1 before a benchmark starts.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
