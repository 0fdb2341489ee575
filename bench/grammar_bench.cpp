// What a grammar allows where: the lookups a label edit and the Add menu make, on the largest
// DTDs and XML Schemas at hand. Each file comes from TVQ_GRAMMARS (paths separated by ':') or the
// defaults below; a file that is missing or cannot be read is reported and passed over. For every
// element of a grammar one lookup is timed: the element's declaration reached from a document
// element down a path of up to ten levels, the children allowed after fifty siblings, and the
// attributes it may still take. The figures are the mean and the longest lookup; a lookup over
// 5 ms is an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "model/grammarreader.h"

namespace {

constexpr double kLongestAllowedMs = 5.0;
constexpr std::size_t kPathDepth = 10;
constexpr std::size_t kSiblings = 50;

std::vector<std::string> GrammarFiles() {
    const char* pList = std::getenv("TVQ_GRAMMARS");
    std::string list = pList ? pList
                             : "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-transitional.dtd:"
                               "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-MathML3-20101021/mathml3.dtd:"
                               "/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd:"
                               "/usr/share/xml/docbook/stylesheet/docbook-xsl/slides/schema/xsd/docbook.xsd";
    std::vector<std::string> files;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) files.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return files;
}

std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// For each element, a path of names from a document element down to it (up to kPathDepth
// levels), found breadth first through the content models.
std::vector<std::vector<TGrammarName>> PathsOf(const TGrammarModel& model) {
    std::vector<std::vector<TGrammarName>> paths(model.ElementCount());
    std::vector<bool> seen(model.ElementCount(), false);
    std::deque<std::size_t> queue;
    for (std::size_t root : model.AllowedRoots()) {
        paths[root] = {model.Element(root).name};
        seen[root] = true;
        queue.push_back(root);
    }
    while (!queue.empty()) {
        const std::size_t parent = queue.front();
        queue.pop_front();
        if (paths[parent].size() >= kPathDepth) continue;
        for (std::size_t child : model.AllowedChildren(parent, {})) {
            if (seen[child]) continue;
            seen[child] = true;
            paths[child] = paths[parent];
            paths[child].push_back(model.Element(child).name);
            queue.push_back(child);
        }
    }
    return paths;
}

// Fifty siblings of the kinds the element allows first, over and over.
std::vector<TGrammarName> SiblingsFor(const TGrammarModel& model, std::size_t element) {
    std::vector<TGrammarName> siblings;
    const std::vector<std::size_t> first = model.AllowedChildren(element, {});
    for (std::size_t i = 0; !first.empty() && siblings.size() < kSiblings; ++i) {
        siblings.push_back(model.Element(first[i % first.size()]).name);
    }
    return siblings;
}

void Lookup(const TGrammarModel& model, const std::vector<TGrammarName>& path,
            const std::vector<TGrammarName>& siblings) {
    std::optional<std::size_t> element = model.FindGlobal(path.front());
    for (std::size_t i = 1; element && i < path.size(); ++i) element = model.FindChild(*element, path[i]);
    if (!element) return;
    benchmark::DoNotOptimize(model.AllowedChildren(*element, siblings));
    benchmark::DoNotOptimize(model.AllowedAttributes(*element, {}));
}

void BM_GrammarLookup(benchmark::State& state, const std::string& file) {
    TGrammarReader reader;
    const TGrammarChoice choice{file.ends_with(".dtd") ? EGrammarKind::DTD : EGrammarKind::Schema, Utf16(file)};
    const TGrammarModel model = reader.Read({}, choice);
    if (model.IsEmpty()) {
        state.SkipWithError(("cannot read " + file).c_str());
        return;
    }
    const std::vector<std::vector<TGrammarName>> paths = PathsOf(model);
    std::vector<std::vector<TGrammarName>> siblings(model.ElementCount());
    for (std::size_t i = 0; i < model.ElementCount(); ++i) siblings[i] = SiblingsFor(model, i);
    double longestMs = 0;
    double totalMs = 0;
    std::size_t lookups = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < model.ElementCount(); ++i) {
            if (paths[i].empty()) continue;
            const auto start = std::chrono::steady_clock::now();
            Lookup(model, paths[i], siblings[i]);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longestMs = std::max(longestMs, ms);
            totalMs += ms;
            ++lookups;
        }
    }
    state.counters["elements"] = static_cast<double>(model.ElementCount());
    state.counters["mean_ms"] = lookups ? totalMs / static_cast<double>(lookups) : 0;
    state.counters["longest_ms"] = longestMs;
    if (longestMs > kLongestAllowedMs) state.SkipWithError("a lookup took longer than 5 ms");
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& file : GrammarFiles()) {
        benchmark::RegisterBenchmark(("GrammarLookup/" + file.substr(file.rfind('/') + 1)).c_str(), BM_GrammarLookup,
                                     file)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
