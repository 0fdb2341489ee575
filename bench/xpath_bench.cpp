// XPath searches over generated documents of 10 and 100 MB, loaded once: the wall-clock time of a
// simple path with a predicate (//item[@id='x'], goal: at most 2 s on 100 MB) as a search without
// a copy of the document made beforehand, as the first search after an edit of the model (a
// window holds no copy then), as one pressed while a copy is being made (the copy stops first),
// and as one over a copy made beforehand (what a window holds once its find bar is in XPath
// mode), with the time of that copy and of a search that reads it (one that is no simple path);
// and how long a search takes to stop once its cancel flag is set 200 ms after it began (the wait
// a window has when it needs the model back from a search under way).

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>

#include "benchdocuments.h"
#include "benchmemory.h"
#include "benchtiming.h"
#include "model/xmlparserxerces.h"
#include "model/xpathsearch.h"
#include "model/xpathsourcetree.h"

namespace fs = std::filesystem;

namespace {

constexpr double kGoalSeconds = 2.0;
constexpr char16_t kSimplePath[] = u"//item[@id='x']";
// The same nodes, through an expression that is no simple path: the library reads its copy.
constexpr char16_t kLibraryPath[] = u"//item[starts-with(@id, 'x') and string-length(@id) = 1]";

TBenchDocuments& Documents() {
    static TBenchDocuments documents("tvq-xpath-bench-");
    return documents;
}

// About how many elements and attributes the document holds, as the view gives its item count.
std::size_t SizeHint(const fs::path& path) { return static_cast<std::size_t>(fs::file_size(path) / 20); }

bool Load(benchmark::State& state, TXMLParserXerces& parser) {
    const fs::path& path = Documents().Document(state.range(0));
    if (parser.LoadFile(path.u16string().c_str()) != XML_OK) {
        state.SkipWithError("LoadFile failed");
        return false;
    }
    return true;
}

void BM_SimplePathSearch(benchmark::State& state) {
    TXMLParserXerces parser(true);
    if (!Load(state, parser)) return;
    const std::size_t hint = SizeHint(Documents().Document(state.range(0)));
    const std::atomic<bool> cancelled{false};
    double seconds = 0;
    std::size_t matches = 0;
    for (auto _ : state) {
        seconds += WallSecondsOf([&] {
            const TXPathOutcome outcome = EvaluateXPath(parser, {kSimplePath, {}, hint}, cancelled);
            matches = outcome.matches.size();
        });
    }
    const double perSearch = seconds / static_cast<double>(state.iterations());
    state.counters["search_s"] = perSearch;
    state.counters["goal_s"] = kGoalSeconds;
    state.counters["matches"] = static_cast<double>(matches);
    state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentBytes()) / kMegabyte;
}

// An edit of the model, as a write-back makes it: the last item of the document gets the id x.
void GiveLastItemTheIdX(TXMLParserXerces& parser) {
    TXMLNode root;
    parser.GetRoot(&root);
    auto* pElement = static_cast<xercesc::DOMElement*>(root.GetDOMNode());
    while (pElement && std::u16string_view(pElement->getNodeName()) != u"item") {
        pElement = pElement->getLastElementChild();
    }
    if (pElement) {
        pElement->setAttribute(u"id", u"x");
    }
}

void BM_FirstSearchAfterAnEdit(benchmark::State& state) {
    TXMLParserXerces parser(true);
    if (!Load(state, parser)) return;
    const std::size_t hint = SizeHint(Documents().Document(state.range(0)));
    const std::atomic<bool> cancelled{false};
    double seconds = 0;
    std::size_t matches = 0;
    for (auto _ : state) {
        GiveLastItemTheIdX(parser);
        seconds += WallSecondsOf([&] {
            const TXPathOutcome outcome = EvaluateXPath(parser, {kSimplePath, {}, hint}, cancelled);
            matches = outcome.matches.size();
        });
    }
    state.counters["search_s"] = seconds / static_cast<double>(state.iterations());
    state.counters["goal_s"] = kGoalSeconds;
    state.counters["matches"] = static_cast<double>(matches);
}

// From the press to the answer, for a search pressed while a copy is well under way (after 100 ms
// on 10 MB, 2 s on 100 MB, of copies that take about 0.15 and 3 s): the copy's cancel flag is set
// and its end waited for, as a window does (stop_s, the wait of the window's interface thread),
// then the search runs.
void BM_SearchWhileACopyIsMade(benchmark::State& state) {
    TXMLParserXerces parser(true);
    if (!Load(state, parser)) return;
    const std::size_t hint = SizeHint(Documents().Document(state.range(0)));
    const auto pressedAfter = std::chrono::milliseconds(state.range(0) >= 100 ? 2000 : 100);
    const std::atomic<bool> cancelled{false};
    double seconds = 0;
    double stopSeconds = 0;
    std::size_t matches = 0;
    for (auto _ : state) {
        std::atomic<bool> copyCancelled{false};
        std::shared_ptr<TXPathSourceTree> pStopped;
        std::thread copying([&] { CopyForXPath(parser, hint, copyCancelled, pStopped); });
        std::this_thread::sleep_for(pressedAfter);
        std::thread freeing;
        seconds += WallSecondsOf([&] {
            stopSeconds += WallSecondsOf([&] {
                copyCancelled = true;
                copying.join();
            });
            // A window frees the stopped copy on the copy's thread while the search runs.
            freeing = std::thread([&] { pStopped.reset(); });
            const TXPathOutcome outcome = EvaluateXPath(parser, {kSimplePath, {}, hint}, cancelled);
            matches = outcome.matches.size();
        });
        freeing.join();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["search_s"] = seconds / iterations;
    state.counters["stop_s"] = stopSeconds / iterations;
    state.counters["goal_s"] = kGoalSeconds;
    state.counters["matches"] = static_cast<double>(matches);
}

void BM_SearchOverHeldCopy(benchmark::State& state) {
    TXMLParserXerces parser(true);
    const std::size_t heapBeforeLoad = HeapInUseBytes();
    if (!Load(state, parser)) return;
    state.counters["model_MB"] = static_cast<double>(HeapInUseBytes() - heapBeforeLoad) / kMegabyte;
    const std::size_t hint = SizeHint(Documents().Document(state.range(0)));
    const std::atomic<bool> cancelled{false};
    double copySeconds = 0;
    double searchSeconds = 0;
    double librarySeconds = 0;
    double dropSeconds = 0;
    std::size_t matches = 0;
    for (auto _ : state) {
        std::shared_ptr<TXPathSourceTree> pCopy;
        const std::size_t heldBefore = HeapInUseBytes();
        copySeconds += WallSecondsOf([&] { pCopy = CopyForXPath(parser, hint, cancelled); });
        // What a window holds while its bar is in XPath mode.
        state.counters["copy_held_MB"] = static_cast<double>(HeapInUseBytes() - heldBefore) / kMegabyte;
        if (!pCopy) {
            state.SkipWithError("CopyForXPath failed");
            return;
        }
        searchSeconds += WallSecondsOf([&] {
            const TXPathOutcome outcome = EvaluateXPath(parser, *pCopy, {kSimplePath, {}, hint}, cancelled);
            matches = outcome.matches.size();
        });
        librarySeconds += WallSecondsOf([&] {
            const TXPathOutcome outcome = EvaluateXPath(parser, *pCopy, {kLibraryPath, {}, hint}, cancelled);
            if (outcome.matches.size() != matches) {
                state.SkipWithError("the two expressions selected different nodes");
            }
        });
        dropSeconds += WallSecondsOf([&] { pCopy.reset(); });
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["copy_s"] = copySeconds / iterations;
    state.counters["drop_s"] = dropSeconds / iterations;
    state.counters["search_s"] = searchSeconds / iterations;
    state.counters["library_search_s"] = librarySeconds / iterations;
    state.counters["goal_s"] = kGoalSeconds;
    state.counters["matches"] = static_cast<double>(matches);
}

void BM_StopAfterCancel(benchmark::State& state) {
    TXMLParserXerces parser(true);
    if (!Load(state, parser)) return;
    const std::size_t hint = SizeHint(Documents().Document(state.range(0)));
    double stopSeconds = 0;
    for (auto _ : state) {
        std::atomic<bool> cancelled{false};
        std::chrono::steady_clock::time_point ended;
        std::thread search([&] {
            EvaluateXPath(parser, {u"//item[@kind = //item/@ref]", {}, hint}, cancelled);
            ended = std::chrono::steady_clock::now();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto cancelledAt = std::chrono::steady_clock::now();
        cancelled = true;
        search.join();
        stopSeconds += std::chrono::duration<double>(std::max(ended, cancelledAt) - cancelledAt).count();
    }
    state.counters["stop_s"] = stopSeconds / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_SimplePathSearch)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstSearchAfterAnEdit)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchWhileACopyIsMade)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchOverHeldCopy)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StopAfterCancel)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
