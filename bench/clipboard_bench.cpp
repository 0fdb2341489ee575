// Find, Copy and Paste in the XML view on generated documents, each timed in processor seconds
// against its own yardstick in the same iteration:
// - Find: the next match from the top to a label near the end of the collapsed tree (the match
//   expanded into view and made current) against the tree fill of the same document (goal: at
//   most 0.3);
// - Copy of the document element (its text and the clipboard, with the write-back when the tree
//   changed since the model was in line with it: right after opening, and after one rename)
//   against a bare DOMLSSerializer::writeToString of it (goal: at most 1.5);
// - Paste of a fragment as large as the document (parse, import, fill) into a small document
//   against opening the document (load and fill) (goal: at most 2).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/util/XMLString.hpp>

#include "baselines.h"
#include "benchdocuments.h"
#include "benchtiming.h"
#include "model/xmlfragment.h"
#include "model/xmlparserxerces.h"
#include "opendocument.h"
#include "platform/core/clipboard.h"
#include "view/clipboardcopy.h"
#include "view/clipboardpaste.h"
#include "view/treefind.h"

namespace fs = std::filesystem;
XERCES_CPP_NAMESPACE_USE

namespace {

TBenchDocuments& Folder() {
    static TBenchDocuments documents("tvq-clipboard-bench-");
    return documents;
}

// The element item of the last element in document order.
HTREEITEM LastElementItem(const CTreeCtrl& tree) {
    HTREEITEM hElement = tree.GetRootItem();
    for (;;) {
        const HTREEITEM hChildGroup = tree.GetNextSiblingItem(tree.GetChildItem(hElement));
        HTREEITEM hLast = tree.GetChildItem(hChildGroup);
        if (!hLast) return hElement;
        while (const HTREEITEM hNext = tree.GetNextSiblingItem(hLast)) hLast = hNext;
        hElement = hLast;
    }
}

double BareWriteSeconds(DOMNode* element) {
    return CpuSecondsOf([&] {
        static const XMLCh kLS[] = u"LS";
        DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(kLS);
        DOMLSSerializer* serializer = implementation->createLSSerializer();
        XMLCh* text = serializer->writeToString(element);
        benchmark::DoNotOptimize(text);
        XMLString::release(&text);
        serializer->release();
    });
}

void BM_FindNearTheEnd(benchmark::State& state) {
    const fs::path& path = Folder().Document(state.range(0));
    double fillSeconds = 0;
    double findSeconds = 0;
    for (auto _ : state) {
        TOpenDocument document;
        if (!document.Load(path)) {
            state.SkipWithError("the document did not open");
            return;
        }
        fillSeconds += CpuSecondsOf([&] { document.Fill(); });
        const HTREEITEM hTarget = LastElementItem(document.tree);
        document.tree.SetItemText(hTarget, u"needle near the end");
        HTREEITEM hFound = nullptr;
        findSeconds += CpuSecondsOf([&] {
            const TTreeFind find(document.tree, {u"NEEDLE NEAR", false, false});
            hFound = find.Next(document.tree.GetRootItem()).hItem;
            document.tree.EnsureVisible(hFound);
            document.tree.SelectItem(hFound);
        });
        if (hFound != hTarget) state.SkipWithError("the find missed");
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["fill_ms"] = 1000 * fillSeconds / iterations;
    state.counters["find_ms"] = 1000 * findSeconds / iterations;
    state.counters["find_to_fill"] = findSeconds / fillSeconds;
}

// The copy as the view makes it: the write-back runs only when the tree changed since the model
// was last in line with it (bEdited: one rename since the fill).
void CopyDocumentElement(benchmark::State& state, bool bEdited) {
    const fs::path& path = Folder().Document(state.range(0));
    double bareSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        TOpenDocument document;
        if (!document.Open(path)) {
            state.SkipWithError("the document did not open");
            return;
        }
        const std::uint64_t inLineAt = document.tree.GetContentVersion();
        if (bEdited) document.tree.SetItemText(LastElementItem(document.tree), u"renamed");
        TXMLNode root;
        document.parser.GetRoot(&root);
        bareSeconds += BareWriteSeconds(root.GetDOMNode());
        document.tree.SelectItem(document.tree.GetRootItem());
        bool bCopied = false;
        copySeconds += CpuSecondsOf([&] {
            const TClipboardCopy copy(document.tree);
            if (document.tree.GetContentVersion() != inLineAt && !document.WriteBack()) return;
            std::optional<std::u16string> text = copy.GetText(&document.parser, document.bindings);
            bCopied = text && AfxGetClipboard().SetXmlText(std::move(*text));
        });
        if (!bCopied) state.SkipWithError("the copy failed");
        AfxGetClipboard().SetXmlText(u"");  // lets the text go
    }
    state.counters["bare_write_ms"] = 1000 * bareSeconds / static_cast<double>(state.iterations());
    state.counters["copy_ms"] = 1000 * copySeconds / static_cast<double>(state.iterations());
    state.counters["copy_to_bare"] = copySeconds / bareSeconds;
}

void BM_CopyDocumentElement(benchmark::State& state) { CopyDocumentElement(state, false); }
void BM_CopyAfterAnEdit(benchmark::State& state) { CopyDocumentElement(state, true); }

void BM_PasteFragment(benchmark::State& state) {
    const fs::path& path = Folder().Document(state.range(0));
    const fs::path small = Folder().Output("small.xml");
    std::ofstream(small) << "<r/>";
    std::u16string text;
    {
        TXMLParserXerces parser(true);
        TXMLNode root;
        if (parser.LoadFile(path.u16string().c_str()) != XML_OK || parser.GetRoot(&root) != XML_OK ||
            parser.GetNodeText(&root, text) != XML_OK) {
            state.SkipWithError("no fragment");
            return;
        }
    }
    double openSeconds = 0;
    double pasteSeconds = 0;
    for (auto _ : state) {
        openSeconds += CpuSecondsOf([&] {
            TOpenDocument opened;
            if (!opened.Open(path)) state.SkipWithError("the document did not open");
        });
        TOpenDocument target;
        if (!target.Open(small)) {
            state.SkipWithError("the small document did not open");
            return;
        }
        const HTREEITEM hChildGroup =
            target.tree.GetNextSiblingItem(target.tree.GetChildItem(target.tree.GetRootItem()));
        HTREEITEM hPasted = nullptr;
        pasteSeconds += CpuSecondsOf([&] {
            TXMLFragment fragment;
            if (target.parser.ParseFragment(text, fragment) != XML_OK) return;
            TClipboardPaste paste(target.tree, target.bindings);
            const TClipboardPaste::TPlace place = paste.PlaceFor(fragment, hChildGroup);
            const CTreeEditStepScope step(target.tree.GetEditHistory(), u"Paste");
            hPasted = paste.Insert(target.parser, fragment, place, text);
        });
        if (!hPasted) state.SkipWithError("the paste failed");
    }
    state.counters["open_ms"] = 1000 * openSeconds / static_cast<double>(state.iterations());
    state.counters["paste_ms"] = 1000 * pasteSeconds / static_cast<double>(state.iterations());
    state.counters["paste_to_open"] = pasteSeconds / openSeconds;
    state.counters["fragment_MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps Xerces-C initialised for the bare equivalents between the model's own objects.
    const TXMLParserXerces libraryHolder(true);
    for (long megabytes : {10L, 100L}) {
        const int repetitions = megabytes == 10 ? 5 : 3;
        for (const auto& [name, function] : {std::pair{"BM_FindNearTheEnd", &BM_FindNearTheEnd},
                                             std::pair{"BM_CopyDocumentElement", &BM_CopyDocumentElement},
                                             std::pair{"BM_CopyAfterAnEdit", &BM_CopyAfterAnEdit}}) {
            benchmark::RegisterBenchmark(name, function)
                ->Arg(megabytes)
                ->Iterations(1)
                ->Repetitions(repetitions)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("BM_PasteFragment", BM_PasteFragment)
        ->Arg(10)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    return RunRegisteredBenchmarks(argc, argv);
}
