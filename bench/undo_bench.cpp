// Undo and redo on the XML view's tree, on a generated document of about a thousand items and on
// generated documents of 10 and 100 MB (millions of items), the tree set up as the view sets it
// (one selected item at a time):
// - undo and redo of a rename, a new element and a move of an element with its subtree, each
//   timed on both trees; goal: the large tree within 2x of the small one;
// - undo of the delete of an element whose child group holds 100,000 elements against the delete
//   itself; goal: at most 1.5x;
// - the memory the history holds after 1,000 renames; goal: under 1 MB.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "baselines.h"
#include "benchdocuments.h"
#include "benchmemory.h"
#include "benchtiming.h"
#include "opendocument.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"
#include "xmlgenerator.h"

namespace fs = std::filesystem;

namespace {

constexpr long kSmall = 0;                     // the key of the small document
constexpr std::size_t kSmallBytes = 8 * 1024;  // about a thousand items
constexpr int kReplays = 2000;

TBenchDocuments& Folder() {
    static TBenchDocuments documents("tvq-undo-bench-");
    return documents;
}

// The open documents, each opened once: kSmall, or a generated document of that many megabytes.
TOpenDocument* Opened(long megabytes) {
    static std::map<long, std::unique_ptr<TOpenDocument>> s_documents;
    auto& pDocument = s_documents[megabytes];
    if (!pDocument) {
        fs::path path;
        if (megabytes == kSmall) {
            path = Folder().Output("small.xml");
            TXMLGenerator().WriteFile(path, kSmallBytes);
        } else {
            path = Folder().Document(megabytes);
        }
        pDocument = std::make_unique<TOpenDocument>();
        if (!pDocument->Open(path)) {
            pDocument.reset();
            return nullptr;
        }
        pDocument->tree.EnableMultiSelect(false);
    }
    return pDocument.get();
}

HTREEITEM MiddleChild(const CTreeCtrl& tree, HTREEITEM hParent) {
    int nCount = 0;
    for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h)) ++nCount;
    HTREEITEM h = tree.GetChildItem(hParent);
    for (int i = 0; i < nCount / 2; ++i) h = tree.GetNextSiblingItem(h);
    return h;
}

// An element item in the middle of the document, a few levels down, that has a child element.
HTREEITEM MiddleElement(const CTreeCtrl& tree) {
    HTREEITEM hElement = tree.GetRootItem();
    for (int nDepth = 0; nDepth < 3; ++nDepth) {
        const HTREEITEM hChild = MiddleChild(tree, ChildGroupOf(tree, hElement));
        if (!hChild || !tree.ItemHasChildren(ChildGroupOf(tree, hChild))) break;
        hElement = hChild;
    }
    return hElement;
}

void Rename(CXMLTreeCtrl& tree, HTREEITEM hItem, std::u16string_view label) {
    tree.SelectItem(hItem);
    if (CEdit* pEdit = tree.EditLabel(hItem)) {
        pEdit->SetWindowText(label);
        tree.EndEditLabelNow(FALSE);
    }
}

// The edits whose undo and redo are timed; each makes one step.
enum EEdit { EDIT_RENAME, EDIT_NEW_ELEMENT, EDIT_MOVE };

void MakeEdit(CXMLTreeCtrl& tree, EEdit edit) {
    const HTREEITEM hElement = MiddleElement(tree);
    const HTREEITEM hGroup = ChildGroupOf(tree, hElement);
    switch (edit) {
        case EDIT_RENAME:
            Rename(tree, hElement, u"renamed=1");
            break;
        case EDIT_NEW_ELEMENT:
            tree.SelectItem(hGroup);
            tree.DoNewChild(hGroup);
            tree.EndEditLabelNow(TRUE);
            break;
        case EDIT_MOVE: {
            const HTREEITEM hMoved = tree.GetChildItem(hGroup);
            tree.SelectItem(hMoved);
            tree.DropItem(hMoved, MiddleChild(tree, hGroup), CEditTreeCtrl::DROP_BELOW, false);
            break;
        }
    }
}

struct TReplayTimes {
    double undoSeconds = 0;
    double redoSeconds = 0;
    double items = 0;
};

// Makes the edit once, then times kReplays undos and redos of it; the tree ends as it began.
TReplayTimes TimeReplays(TOpenDocument& document, EEdit edit) {
    CXMLTreeCtrl& tree = document.tree;
    TReplayTimes times;
    times.items = tree.GetCount();
    MakeEdit(tree, edit);
    for (int i = 0; i < kReplays; ++i) {
        times.undoSeconds += WallSecondsOf([&] { tree.Undo(); });
        times.redoSeconds += WallSecondsOf([&] { tree.Redo(); });
    }
    tree.Undo();
    return times;
}

void BM_UndoRedo(benchmark::State& state) {
    const auto edit = static_cast<EEdit>(state.range(0));
    TOpenDocument* pSmall = Opened(kSmall);
    TOpenDocument* pLarge = Opened(state.range(1));
    if (!pSmall || !pLarge) {
        state.SkipWithError("a document did not open");
        return;
    }
    TReplayTimes small;
    TReplayTimes large;
    for (auto _ : state) {
        small = TimeReplays(*pSmall, edit);
        large = TimeReplays(*pLarge, edit);
    }
    state.counters["small_items"] = small.items;
    state.counters["large_items"] = large.items;
    state.counters["small_undo_us"] = 1e6 * small.undoSeconds / kReplays;
    state.counters["large_undo_us"] = 1e6 * large.undoSeconds / kReplays;
    state.counters["small_redo_us"] = 1e6 * small.redoSeconds / kReplays;
    state.counters["large_redo_us"] = 1e6 * large.redoSeconds / kReplays;
    state.counters["undo_ratio"] = large.undoSeconds / small.undoSeconds;
    state.counters["redo_ratio"] = large.redoSeconds / small.redoSeconds;
}

// An element item with 100,000 child element items (each with its two group items) at the end of
// hGroup; made without the history, as if the document had held it.
HTREEITEM AddWideElement(CTreeCtrl& tree, HTREEITEM hGroup) {
    const HTREEITEM hElement = tree.InsertItem(u"wide", hGroup);
    const HTREEITEM hChildren = InsertElementGroups(tree, hElement);
    for (int i = 0; i < 100000; ++i) {
        InsertElementGroups(tree, tree.InsertItem(u"child=text", hChildren));
    }
    tree.Expand(hChildren, TVE_EXPAND);
    return hElement;
}

void BM_UndoDeleteOfAWideElement(benchmark::State& state) {
    TOpenDocument* pDocument = Opened(state.range(0));
    if (!pDocument) {
        state.SkipWithError("the document did not open");
        return;
    }
    CXMLTreeCtrl& tree = pDocument->tree;
    const HTREEITEM hWide = AddWideElement(tree, ChildGroupOf(tree, MiddleElement(tree)));
    double deleteSeconds = 0;
    double undoSeconds = 0;
    for (auto _ : state) {
        tree.SelectItem(hWide);
        // The delete as the key runs it once the user has confirmed it.
        deleteSeconds += WallSecondsOf([&] { tree.CEditTreeCtrlEx::DoDelete(hWide); });
        undoSeconds += WallSecondsOf([&] { tree.Undo(); });
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["delete_us"] = 1e6 * deleteSeconds / iterations;
    state.counters["undo_us"] = 1e6 * undoSeconds / iterations;
    state.counters["undo_to_delete_ratio"] = undoSeconds / deleteSeconds;
    state.counters["items"] = tree.GetCount();
}

void BM_HistoryMemoryAfterRenames(benchmark::State& state) {
    TOpenDocument* pDocument = Opened(state.range(0));
    if (!pDocument) {
        state.SkipWithError("the document did not open");
        return;
    }
    CXMLTreeCtrl& tree = pDocument->tree;
    std::size_t nBytes = 0;
    for (auto _ : state) {
        tree.GetEditHistory().Clear();
        // Renames items in display order from the middle of the document on, passing over the
        // group items, which are not renamed.
        HTREEITEM h = MiddleElement(tree);
        for (int i = 0; tree.GetEditHistory().GetStepCount() < 1000; ++i) {
            if (!IsReservedLabel(tree.GetItemTextView(h))) {
                Rename(tree, h, u"element" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"=some value");
            }
            const HTREEITEM hNext = tree.GetNextItem(h, TVGN_NEXTVISIBLE);
            h = hNext ? hNext : tree.GetRootItem();
        }
        nBytes = tree.GetEditHistory().GetMemoryBytes();
    }
    state.counters["steps"] = static_cast<double>(tree.GetEditHistory().GetStepCount());
    state.counters["history_KB"] = static_cast<double>(nBytes) / 1024.0;
    state.counters["history_B_per_step"] = static_cast<double>(nBytes) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    const TXMLParserXerces libraryHolder(true);
    for (long megabytes : {10L, 100L}) {
        for (const auto& [edit, name] : {std::pair{EDIT_RENAME, "rename"}, std::pair{EDIT_NEW_ELEMENT, "new_element"},
                                         std::pair{EDIT_MOVE, "move"}}) {
            benchmark::RegisterBenchmark((std::string("BM_UndoRedo/") + name).c_str(), BM_UndoRedo)
                ->Args({edit, megabytes})
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark("BM_UndoDeleteOfAWideElement", BM_UndoDeleteOfAWideElement)
            ->Arg(megabytes)
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_HistoryMemoryAfterRenames", BM_HistoryMemoryAfterRenames)
            ->Arg(megabytes)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return RunRegisteredBenchmarks(argc, argv);
}
