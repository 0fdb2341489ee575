// The XML view on generated documents of 10 and 100 MB, each benchmark timing the library's bare
// equivalent of the same work in the same iteration and reporting the ratio:
// - opening into a view (LoadFile and the tree fill) against a default XercesDOMParser parse
//   (goal: at most 1.5), in processor seconds, with the fresh memory pages each side touches and
//   the ratio of user time alone (kernel time for first-touched pages varies widely on a machine
//   whose memory its host backs lazily);
// - the write-back and SaveFile against DOMLSSerializer::writeToString plus a plain write with
//   fsync, in wall-clock seconds: unedited (goal: at most 1.2) and after 1,000 scattered edits
//   (goal: at most 1.4); and the memory of ten saves in a row against one (goal: within 5%);
// - the heap the open document holds (model and tree) against the heap of the bare parse's DOM
//   (goal: at most 2), with the bytes per element of each, the open document's split into the
//   model's (after the load) and the tree's (the fill). A run with TVQ_BENCH_500MB=1 in the
//   environment opens and saves a 500 MB document too (up to 13 GB of memory; mind the machine).

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOMDocument.hpp>

#include "baselines.h"
#include "benchdocuments.h"
#include "benchmemory.h"
#include "benchtiming.h"
#include "model/xmlparserxerces.h"
#include "opendocument.h"
#include "view/treewriteback.h"
#include "view/velquinview.h"
#include "view/xmltreectrl.h"

namespace fs = std::filesystem;
XERCES_CPP_NAMESPACE_USE

namespace {

TBenchDocuments& Folder() {
    static TBenchDocuments documents("tvq-xmlview-bench-");
    return documents;
}

std::size_t CountElements(const DOMNode* node) {
    std::size_t count = 0;
    for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
            count += 1 + CountElements(child);
        }
    }
    return count;
}

void BM_OpenIntoView(benchmark::State& state) {
    const fs::path& path = Folder().Document(state.range(0));
    double bareSeconds = 0;
    double viewSeconds = 0;
    double bareBytes = 0;
    double viewBytes = 0;
    double modelBytes = 0;
    std::size_t elements = 0;
    double bareFreshMegabytes = 0;
    double viewFreshMegabytes = 0;
    double bareUserSeconds = 0;
    double viewUserSeconds = 0;
    for (auto _ : state) {
        TBareParse bare;
        bareFreshMegabytes += FreshMegabytesOf([&] {
            bareUserSeconds += UserSecondsOf(
                [&] { bare = BareParse(path, [&](const DOMDocument* parsed) { elements = CountElements(parsed); }); });
        });
        bareSeconds += bare.m_dCpuSeconds;
        bareBytes = static_cast<double>(bare.m_nHeldBytes);
        viewFreshMegabytes += FreshMegabytesOf([&] {
            viewUserSeconds += UserSecondsOf([&] {
                viewSeconds += CpuSecondsOf([&] {
                    const std::size_t before = HeapInUseBytes();
                    TOpenDocument document;
                    if (!document.Load(path)) {
                        state.SkipWithError("the document did not open");
                        return;
                    }
                    modelBytes = static_cast<double>(HeapInUseBytes() - before);
                    document.Fill();
                    viewBytes = static_cast<double>(HeapInUseBytes() - before);
                });
            });
        });
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["view_ms"] = 1000 * viewSeconds / iterations;
    state.counters["bare_ms"] = 1000 * bareSeconds / iterations;
    state.counters["time_ratio"] = viewSeconds / bareSeconds;
    state.counters["user_time_ratio"] = viewUserSeconds / bareUserSeconds;
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["bare_fresh_MB"] = bareFreshMegabytes / iterations;
    state.counters["view_fresh_MB"] = viewFreshMegabytes / iterations;
    state.counters["view_MB"] = viewBytes / kMegabyte;
    state.counters["dom_MB"] = bareBytes / kMegabyte;
    state.counters["view_B_per_element"] = viewBytes / static_cast<double>(elements);
    state.counters["dom_B_per_element"] = bareBytes / static_cast<double>(elements);
    state.counters["model_B_per_element"] = modelBytes / static_cast<double>(elements);
    state.counters["tree_B_per_element"] = (viewBytes - modelBytes) / static_cast<double>(elements);
    state.counters["memory_ratio"] = viewBytes / bareBytes;
    state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentBytes()) / kMegabyte;
}

// The write-back and the save of the opened document, unedited or after 1,000 scattered edits,
// against the bare save of the same document in the same iteration. Each iteration opens the
// document afresh, so that every edited write-back meets its edits.
void WriteBackAndSave(benchmark::State& state, bool bEdited) {
    const fs::path& path = Folder().Document(state.range(0));
    const fs::path viewOutput = Folder().Output("view-save.xml");
    const fs::path bareOutput = Folder().Output("bare-save.xml");
    double bareSeconds = 0;
    double writeBackSeconds = 0;
    double saveSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TOpenDocument document;
        if (!document.Open(path)) {
            state.SkipWithError("the document did not open");
            return;
        }
        if (bEdited) document.ApplyScatteredEdits();
        state.ResumeTiming();
        TXMLNode root;
        document.parser.GetRoot(&root);
        bareSeconds += BareSaveSeconds(root.GetDOMNode()->getOwnerDocument(), bareOutput);
        writeBackSeconds += WallSecondsOf([&] {
            if (!document.WriteBack()) state.SkipWithError("the write-back failed");
        });
        saveSeconds += WallSecondsOf([&] {
            if (document.parser.SaveFile(viewOutput.u16string().c_str()) != XML_OK) {
                state.SkipWithError("the save failed");
            }
        });
    }
    const double iterations = static_cast<double>(state.iterations());
    const double viewSeconds = writeBackSeconds + saveSeconds;
    state.counters["writeback_ms"] = 1000 * writeBackSeconds / iterations;
    state.counters["savefile_ms"] = 1000 * saveSeconds / iterations;
    state.counters["view_ms"] = 1000 * viewSeconds / iterations;
    state.counters["bare_ms"] = 1000 * bareSeconds / iterations;
    state.counters["time_ratio"] = viewSeconds / bareSeconds;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(viewOutput)) / kMegabyte;
}

void BM_WriteBackAndSave(benchmark::State& state) { WriteBackAndSave(state, false); }

void BM_EditedWriteBackAndSave(benchmark::State& state) { WriteBackAndSave(state, true); }

// Ten saves in a row of the edited document: the heap in use and the peak resident memory after
// the first save and after the tenth, as ratios.
void BM_TenSaves(benchmark::State& state) {
    const fs::path& path = Folder().Document(state.range(0));
    const fs::path output = Folder().Output("ten-saves.xml");
    for (auto _ : state) {
        TOpenDocument document;
        if (!document.Open(path)) {
            state.SkipWithError("the document did not open");
            return;
        }
        document.ApplyScatteredEdits();
        std::size_t heapAfterFirst = 0;
        std::size_t peakAfterFirst = 0;
        for (int save = 0; save < 10; ++save) {
            if (!document.WriteBack() || document.parser.SaveFile(output.u16string().c_str()) != XML_OK) {
                state.SkipWithError("the save failed");
                return;
            }
            if (save == 0) {
                heapAfterFirst = HeapInUseBytes();
                peakAfterFirst = PeakResidentBytes();
            }
        }
        state.counters["heap_after_first_MB"] = static_cast<double>(heapAfterFirst) / kMegabyte;
        state.counters["heap_ratio_10_to_1"] =
            static_cast<double>(HeapInUseBytes()) / static_cast<double>(heapAfterFirst);
        state.counters["peak_ratio_10_to_1"] =
            static_cast<double>(PeakResidentBytes()) / static_cast<double>(peakAfterFirst);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps Xerces-C initialised for the bare equivalents between the model's own objects.
    const TXMLParserXerces libraryHolder(true);
    // One iteration is a whole document; repetitions give a median that a busy or memory-starved
    // moment of the machine does not decide.
    std::vector<long> sizes{10L, 100L};
    if (const char* pszLarge = std::getenv("TVQ_BENCH_500MB"); pszLarge && std::string(pszLarge) == "1") {
        sizes.push_back(500L);
    }
    for (long megabytes : sizes) {
        const bool bLarge = megabytes >= 500;
        const int repetitions = megabytes == 10 ? 5 : bLarge ? 1 : 3;
        benchmark::RegisterBenchmark("BM_OpenIntoView", BM_OpenIntoView)
            ->Arg(megabytes)
            ->Iterations(1)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
        using Benchmark = void (*)(benchmark::State&);
        const std::pair<const char*, Benchmark> saves[] = {{"BM_WriteBackAndSave", BM_WriteBackAndSave},
                                                           {"BM_EditedWriteBackAndSave", BM_EditedWriteBackAndSave}};
        for (const auto& [name, function] : saves) {
            if (bLarge && function != BM_WriteBackAndSave) continue;  // the one save the memory allows
            benchmark::RegisterBenchmark(name, function)
                ->Arg(megabytes)
                ->Iterations(1)
                ->Repetitions(repetitions)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
        }
        if (bLarge) continue;
        benchmark::RegisterBenchmark("BM_TenSaves", BM_TenSaves)
            ->Arg(megabytes)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return RunRegisteredBenchmarks(argc, argv);
}
