// The document model on generated documents of 1, 10 and 100 MB: LoadFile, a walk through
// handles as a tree fill reads a document, and SaveFile. Each benchmark times the library's bare
// equivalent of the same work in the same iterations and reports the ratio:
// - LoadFile against a default XercesDOMParser parse of the file (goal: at most 1.05);
// - the walk against that bare parse (goal: at most 0.5);
// - SaveFile against DOMLSSerializer::writeToString plus a plain write with fsync (goal: 1.3).
// Load and walk are timed in processor seconds, saves in wall-clock seconds.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "benchmemory.h"
#include "model/xmlparserxerces.h"
#include "xmlgenerator.h"

namespace fs = std::filesystem;
XERCES_CPP_NAMESPACE_USE

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// The generated documents, each written once per run into a temporary folder removed at exit.
class TBenchDocuments {
public:
    TBenchDocuments() : m_folder(fs::temp_directory_path() / ("tvq-model-bench-" + std::to_string(::getpid())))
    {
        fs::create_directories(m_folder);
    }
    ~TBenchDocuments() { fs::remove_all(m_folder); }

    const fs::path& Document(long megabytes)
    {
        auto found = m_documents.find(megabytes);
        if (found == m_documents.end()) {
            const fs::path path = m_folder / ("doc-" + std::to_string(megabytes) + "mb.xml");
            TXMLGenerator().WriteFile(path, static_cast<std::size_t>(megabytes) * 1024 * 1024);
            found = m_documents.emplace(megabytes, path).first;
        }
        return found->second;
    }

    fs::path Output(const std::string& name) const { return m_folder / name; }

private:
    fs::path m_folder;
    std::map<long, fs::path> m_documents;
};

TBenchDocuments& Documents()
{
    static TBenchDocuments documents;
    return documents;
}

// Wall-clock seconds: saving waits for the disk, and that wait belongs to its cost.
template <typename Work>
double SecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ProcessCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Processor seconds (user and system, page faults included): loading and walking do no I/O
// worth waiting for, and other processes on a shared machine then do not blur the ratio.
template <typename Work>
double CpuSecondsOf(Work&& work)
{
    const double start = ProcessCpuSeconds();
    work();
    return ProcessCpuSeconds() - start;
}

// Adds up the model's and the bare equivalent's times and reports both and their ratio.
struct TComparison {
    double m_dModelSeconds = 0;
    double m_dBareSeconds = 0;

    void Report(benchmark::State& state) const
    {
        const double iterations = static_cast<double>(state.iterations());
        state.counters["model_ms"] = 1000 * m_dModelSeconds / iterations;
        state.counters["bare_ms"] = 1000 * m_dBareSeconds / iterations;
        state.counters["ratio"] = m_dModelSeconds / m_dBareSeconds;
        state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentBytes()) / kMegabyte;
    }
};

double BareParseSeconds(const fs::path& path)
{
    return CpuSecondsOf([&] {
        XercesDOMParser parser;
        parser.parse(path.c_str());
        benchmark::DoNotOptimize(parser.getDocument());
    });
}

void LoadOrSkip(benchmark::State& state, TXMLParserXerces& parser, const fs::path& path)
{
    if (parser.LoadFile(path.u16string().c_str()) != 0) {
        state.SkipWithError("LoadFile failed");
    }
}

void BM_LoadFile(benchmark::State& state)
{
    const fs::path& path = Documents().Document(state.range(0));
    TComparison comparison;
    double heldBytes = 0;
    for (auto _ : state) {
        comparison.m_dBareSeconds += BareParseSeconds(path);
        comparison.m_dModelSeconds += CpuSecondsOf([&] {
            const std::size_t before = HeapInUseBytes();
            TXMLParserXerces parser(true);
            LoadOrSkip(state, parser, path);
            heldBytes = static_cast<double>(HeapInUseBytes() - before);
        });
    }
    comparison.Report(state);
    state.counters["held_heap_MB"] = heldBytes / kMegabyte;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(path)));
}

// Reads one element and everything below it the way a tree fill does, with local handles.
void WalkElement(TXMLParser& parser, TXMLNode& element, std::size_t& visited)
{
    ++visited;
    TXMLNode attribute;
    const unsigned count = parser.GetAttributeCount(&element);
    for (unsigned i = 0; i < count; ++i) {
        parser.GetAttribute(i, &element, &attribute);
    }
    TXMLNode child;
    for (bool found = parser.GetFirstChild(&element, &child); found;
         found = parser.GetNextSibling(&child, &child)) {
        WalkElement(parser, child, visited);
    }
}

void BM_Walk(benchmark::State& state)
{
    const fs::path& path = Documents().Document(state.range(0));
    TXMLParserXerces parser(true);
    LoadOrSkip(state, parser, path);
    TComparison comparison;
    std::size_t visited = 0;
    double walkBytes = 0;
    for (auto _ : state) {
        comparison.m_dBareSeconds += BareParseSeconds(path);
        comparison.m_dModelSeconds += CpuSecondsOf([&] {
            const std::size_t before = HeapInUseBytes();
            TXMLNode root;
            parser.GetRoot(&root);
            visited = 0;
            WalkElement(parser, root, visited);
            walkBytes = static_cast<double>(HeapInUseBytes()) - static_cast<double>(before);
        });
        benchmark::DoNotOptimize(visited);
    }
    comparison.Report(state);
    state.counters["elements"] = static_cast<double>(visited);
    state.counters["walk_heap_growth_MB"] = walkBytes / kMegabyte;
}

// The bare save: the DOM writer's text, then FF FE and the text written and flushed.
double BareSaveSeconds(DOMDocument* document, const fs::path& path)
{
    return SecondsOf([&] {
        DOMImplementation* implementation = GetLSImplementation();
        DOMLSSerializer* serializer = implementation->createLSSerializer();
        XMLCh* text = serializer->writeToString(document);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const char mark[] = {'\xFF', '\xFE'};
        bool written = ::write(fd, mark, 2) == 2;
        const std::size_t bytes = std::char_traits<char16_t>::length(text) * sizeof(XMLCh);
        written = written && ::write(fd, text, bytes) == static_cast<ssize_t>(bytes);
        written = written && ::fsync(fd) == 0;
        ::close(fd);
        benchmark::DoNotOptimize(written);
        XMLString::release(&text);
        serializer->release();
    });
}

void BM_SaveFile(benchmark::State& state)
{
    const fs::path& path = Documents().Document(state.range(0));
    TXMLParserXerces parser(true);
    LoadOrSkip(state, parser, path);
    TXMLNode root;
    parser.GetRoot(&root);
    DOMDocument* document = root.GetDOMNode()->getOwnerDocument();
    const fs::path modelOutput = Documents().Output("model-save.xml");
    const fs::path bareOutput = Documents().Output("bare-save.xml");
    TComparison comparison;
    for (auto _ : state) {
        comparison.m_dBareSeconds += BareSaveSeconds(document, bareOutput);
        comparison.m_dModelSeconds += SecondsOf([&] {
            if (parser.SaveFile(modelOutput.u16string().c_str()) != 0) {
                state.SkipWithError("SaveFile failed");
            }
        });
    }
    comparison.Report(state);
    state.counters["file_MB"] = static_cast<double>(fs::file_size(modelOutput)) / kMegabyte;
}

void RegisterAll()
{
    struct Size {
        long megabytes;
        benchmark::IterationCount iterations;
    };
    const Size sizes[] = {{1, 20}, {10, 5}, {100, 2}};
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"BM_LoadFile", BM_LoadFile}, {"BM_Walk", BM_Walk}, {"BM_SaveFile", BM_SaveFile}};
    for (const auto& [name, function] : benchmarks) {
        for (const Size& size : sizes) {
            benchmark::RegisterBenchmark(name, function)
                ->Arg(size.megabytes)
                ->Iterations(size.iterations)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps Xerces-C initialised for the bare equivalents between the model's own objects.
    const TXMLParserXerces libraryHolder(true);
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
