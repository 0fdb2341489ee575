// Saves of a generated document read from a file, against the library's bare DOM write of the same
// document (DOMLSSerializer::writeToString, then the text written and flushed), both timed in the
// same iterations in wall-clock seconds:
// - a save without any change (goal: at most 0.2 of the bare write);
// - a save after one attribute value changed deep in the document (goal: at most 0.3);
// - a save after 1,000 attribute values changed across the document (goal: at most 0.6).
// Each also reports the peak resident memory during the save over the memory before it (goal: at
// most 1.05). Edits go through the model, as the write-back makes them; saves go to another file,
// so the document's own file stays the one it was read from.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "baselines.h"
#include "benchdocuments.h"
#include "benchmemory.h"
#include "benchtiming.h"
#include "model/xmlparserxerces.h"

namespace fs = std::filesystem;

namespace {

TBenchDocuments& Documents() {
    static TBenchDocuments documents("tvq-save-bench-");
    return documents;
}

// Calls visit for every element of the document in document order, through handles as the tree
// fill reads them.
void VisitElements(TXMLParser& parser, TXMLNode& element, const std::function<void(TXMLNode&)>& visit) {
    visit(element);
    TXMLNode child;
    for (bool found = parser.GetFirstChild(&element, &child); found; found = parser.GetNextSibling(&child, &child)) {
        VisitElements(parser, child, visit);
    }
}

// Gives count elements spread evenly over the document an attribute value of their own.
void EditElements(benchmark::State& state, TXMLParser& parser, std::size_t count) {
    TXMLNode root;
    parser.GetRoot(&root);
    std::size_t elements = 0;
    VisitElements(parser, root, [&](TXMLNode&) { ++elements; });
    const std::size_t step = std::max<std::size_t>(1, elements / (count + 1));
    TXMLNode* attribute = parser.NewAttributeNode();
    attribute->SetName(u"edited");
    attribute->SetValue(u"yes");
    std::size_t index = 0;
    std::size_t edited = 0;
    VisitElements(parser, root, [&](TXMLNode& element) {
        if (++index % step == 0 && edited < count) {
            ++edited;
            if (parser.SetAttribute(&element, attribute) != XML_OK) state.SkipWithError("SetAttribute failed");
        }
    });
}

void SaveAgainstBareWrite(benchmark::State& state, std::size_t edits) {
    const fs::path& path = Documents().Document(state.range(0));
    TXMLParserXerces parser(true);
    if (parser.LoadFile(path.u16string().c_str()) != XML_OK) {
        state.SkipWithError("LoadFile failed");
        return;
    }
    if (edits > 0) {
        EditElements(state, parser, edits);
    }
    TXMLNode root;
    parser.GetRoot(&root);
    XERCES_CPP_NAMESPACE::DOMDocument* document = root.GetDOMNode()->getOwnerDocument();
    const fs::path modelOutput = Documents().Output("model-save.xml");
    const fs::path bareOutput = Documents().Output("bare-save.xml");
    double modelSeconds = 0;
    double bareSeconds = 0;
    double memoryRatio = 0;
    for (auto _ : state) {
        bareSeconds += BareSaveSeconds(document, bareOutput);
        const double before = static_cast<double>(ResidentBytes());
        ResetPeakResident();
        modelSeconds += WallSecondsOf([&] {
            if (parser.SaveFile(modelOutput.u16string().c_str()) != XML_OK) {
                state.SkipWithError("SaveFile failed");
            }
        });
        memoryRatio = std::max(memoryRatio, static_cast<double>(PeakResidentSinceResetBytes()) / before);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["model_ms"] = 1000 * modelSeconds / iterations;
    state.counters["bare_ms"] = 1000 * bareSeconds / iterations;
    state.counters["ratio"] = modelSeconds / bareSeconds;
    state.counters["peak_over_before"] = memoryRatio;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(modelOutput)) / kMegabyte;
}

void BM_SaveUnedited(benchmark::State& state) { SaveAgainstBareWrite(state, 0); }
void BM_SaveOneEdit(benchmark::State& state) { SaveAgainstBareWrite(state, 1); }
void BM_Save1000Edits(benchmark::State& state) { SaveAgainstBareWrite(state, 1000); }

}  // namespace

BENCHMARK(BM_SaveUnedited)->Arg(10)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOneEdit)->Arg(10)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save1000Edits)->Arg(10)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Keeps Xerces-C initialised for the bare write between the model's own objects.
    const TXMLParserXerces libraryHolder(true);
    return RunRegisteredBenchmarks(argc, argv);
}
