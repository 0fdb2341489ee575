// One element of many attributes, their names in no order (as generated files and fuzzers make
// them): the model's load, the tree's fill and the write-back with one value changed, against
// the library's bare parse of the same file, at 25,000 to 200,000 attributes. The figures to
// watch: fill_and_write_back_us_per_attribute, our own work per attribute, which grows only with
// the logarithm of the count (each attribute is found by name once), and load_over_bare, the
// model's load against the bare parse. The bare parse's own time grows with the square of the
// count: the library's DOM pools every distinct name in a table of a fixed size.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "baselines.h"
#include "benchtiming.h"
#include "opendocument.h"
#include "platform/treeview/treectrl.h"

namespace fs = std::filesystem;

namespace {

// The file of one element with count attributes whose names follow no order.
fs::path WideElementFile(std::int64_t count) {
    const fs::path path = fs::temp_directory_path() / ("tvq-wide-element-" + std::to_string(count) + ".xml");
    if (!fs::exists(path)) {
        std::string xml = "<r";
        for (std::int64_t i = 0; i < count; ++i) {
            const auto key = static_cast<unsigned>((static_cast<std::uint64_t>(i) * 2654435761u) % 1000000007u);
            xml += " a" + std::to_string(key) + "='" + std::to_string(i) + "'";
        }
        std::ofstream(path, std::ios::binary) << xml << "><c/></r>";
    }
    return path;
}

void BM_WideElement(benchmark::State& state) {
    const fs::path path = WideElementFile(state.range(0));
    double bareSeconds = 0;
    double loadSeconds = 0;
    double fillSeconds = 0;
    double writeBackSeconds = 0;
    for (auto _ : state) {
        bareSeconds += BareParse(path).m_dCpuSeconds;
        TOpenDocument document;
        loadSeconds += CpuSecondsOf([&] {
            if (!document.Load(path)) state.SkipWithError("the load failed");
        });
        fillSeconds += CpuSecondsOf([&] { document.Fill(); });
        const HTREEITEM hAttributes = document.tree.GetChildItem(document.tree.GetRootItem());
        document.tree.SetItemText(document.tree.GetChildItem(hAttributes), u"changed=value");
        writeBackSeconds += CpuSecondsOf([&] {
            if (!document.WriteBack()) state.SkipWithError("the write-back failed");
        });
    }
    const double iterations = static_cast<double>(state.iterations());
    const double attributes = static_cast<double>(state.range(0));
    state.counters["bare_parse_ms"] = 1000 * bareSeconds / iterations;
    state.counters["load_ms"] = 1000 * loadSeconds / iterations;
    state.counters["fill_ms"] = 1000 * fillSeconds / iterations;
    state.counters["write_back_ms"] = 1000 * writeBackSeconds / iterations;
    state.counters["fill_and_write_back_us_per_attribute"] =
        1e6 * (fillSeconds + writeBackSeconds) / iterations / attributes;
    state.counters["load_over_bare"] = loadSeconds / bareSeconds;
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps Xerces-C initialised for the bare parses between the model's own objects.
    const TXMLParserXerces libraryHolder(true);
    benchmark::RegisterBenchmark("BM_WideElement", BM_WideElement)
        ->Arg(25000)
        ->Arg(50000)
        ->Arg(100000)
        ->Arg(200000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
