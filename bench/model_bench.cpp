// The document model on generated documents of 1, 10 and 100 MB: LoadFile, a walk through
// handles as a tree fill reads a document, and SaveFile. Each benchmark times the library's bare
// equivalent of the same work in the same iterations and reports the ratio:
// - LoadFile against a default XercesDOMParser parse of the file (goal: at most 1.05);
// - the walk against that bare parse (goal: at most 0.5);
// - SaveFile against DOMLSSerializer::writeToString plus a plain write with fsync (goal: 1.3).
// Load and walk are timed in processor seconds, saves in wall-clock seconds.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "baselines.h"
#include "benchdocuments.h"
#include "benchmemory.h"
#include "benchtiming.h"
#include "model/xmlparserxerces.h"

namespace fs = std::filesystem;

namespace {

TBenchDocuments& Documents() {
    static TBenchDocuments documents("tvq-model-bench-");
    return documents;
}

// Adds up the model's and the bare equivalent's times and reports both and their ratio.
struct TComparison {
    double m_dModelSeconds = 0;
    double m_dBareSeconds = 0;

    void Report(benchmark::State& state) const {
        const double iterations = static_cast<double>(state.iterations());
        state.counters["model_ms"] = 1000 * m_dModelSeconds / iterations;
        state.counters["bare_ms"] = 1000 * m_dBareSeconds / iterations;
        state.counters["ratio"] = m_dModelSeconds / m_dBareSeconds;
        state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentBytes()) / kMegabyte;
    }
};

void LoadOrSkip(benchmark::State& state, TXMLParserXerces& parser, const fs::path& path) {
    if (parser.LoadFile(path.u16string().c_str()) != XML_OK) {
        state.SkipWithError("LoadFile failed");
    }
}

void BM_LoadFile(benchmark::State& state) {
    const fs::path& path = Documents().Document(state.range(0));
    TComparison comparison;
    double heldBytes = 0;
    for (auto _ : state) {
        comparison.m_dBareSeconds += BareParse(path).m_dCpuSeconds;
        comparison.m_dModelSeconds += CpuSecondsOf([&] {
            const std::size_t before = HeapInUseBytes();
            TXMLParserXerces parser(true);
            LoadOrSkip(state, parser, path);
            heldBytes = static_cast<double>(HeapInUseBytes() - before);
        });
    }
    comparison.Report(state);
    state.counters["held_heap_MB"] = heldBytes / kMegabyte;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(path)));
}

// Reads one element and everything below it the way a tree fill does, with local handles.
void WalkElement(TXMLParser& parser, TXMLNode& element, std::size_t& visited) {
    ++visited;
    TXMLNode attribute;
    const unsigned count = parser.GetAttributeCount(&element);
    for (unsigned i = 0; i < count; ++i) {
        parser.GetAttribute(i, &element, &attribute);
    }
    TXMLNode child;
    for (bool found = parser.GetFirstChild(&element, &child); found; found = parser.GetNextSibling(&child, &child)) {
        WalkElement(parser, child, visited);
    }
}

void BM_Walk(benchmark::State& state) {
    const fs::path& path = Documents().Document(state.range(0));
    TXMLParserXerces parser(true);
    LoadOrSkip(state, parser, path);
    TComparison comparison;
    std::size_t visited = 0;
    double walkBytes = 0;
    for (auto _ : state) {
        comparison.m_dBareSeconds += BareParse(path).m_dCpuSeconds;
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

void BM_SaveFile(benchmark::State& state) {
    const fs::path& path = Documents().Document(state.range(0));
    TXMLParserXerces parser(true);
    LoadOrSkip(state, parser, path);
    TXMLNode root;
    parser.GetRoot(&root);
    XERCES_CPP_NAMESPACE::DOMDocument* document = root.GetDOMNode()->getOwnerDocument();
    const fs::path modelOutput = Documents().Output("model-save.xml");
    const fs::path bareOutput = Documents().Output("bare-save.xml");
    TComparison comparison;
    for (auto _ : state) {
        comparison.m_dBareSeconds += BareSaveSeconds(document, bareOutput);
        comparison.m_dModelSeconds += WallSecondsOf([&] {
            if (parser.SaveFile(modelOutput.u16string().c_str()) != XML_OK) {
                state.SkipWithError("SaveFile failed");
            }
        });
    }
    comparison.Report(state);
    state.counters["file_MB"] = static_cast<double>(fs::file_size(modelOutput)) / kMegabyte;
}

void RegisterAll() {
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

}  // namespace

int main(int argc, char** argv) {
    // Keeps Xerces-C initialised for the bare equivalents between the model's own objects.
    const TXMLParserXerces libraryHolder(true);
    RegisterAll();
    return RunRegisteredBenchmarks(argc, argv);
}
