// The tree-view control engine on trees shaped like a filled XML document: each element item has an
// "Attributes" item with two attribute items and a "Child Nodes ..." item holding its child
// elements. Figures: the time and the memory (bytes per item, labels included) to build a tree by
// appending, and the cost of painting the rows in view, of a hit test and of moving the caret by
// one row with the view scrolled to the middle of a fully expanded tree of 1,000 and 1,000,000 items;
// and sorting one level of 1,000 and 100,000 labels in several scripts without regard to case.
#include "base/numbertext.h"
#include "platform/treeview/treectrl.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kChildElements = 4;  // child elements per element until the item count is reached

// Appends element items breadth first until the tree holds about nItems items; answers the count.
std::size_t FillXmlShapedTree(CTreeCtrl& tree, std::size_t nItems) {
    std::deque<HTREEITEM> pendingGroups{TVI_ROOT};
    std::size_t nCount = 0;
    std::size_t nElement = 0;
    while (nCount < nItems && !pendingGroups.empty()) {
        const HTREEITEM hGroup = pendingGroups.front();
        pendingGroups.pop_front();
        const int nChildren = hGroup == TVI_ROOT ? 1 : kChildElements;
        for (int i = 0; i < nChildren && nCount < nItems; ++i, ++nElement) {
            const HTREEITEM hElement = tree.InsertItem(u"element" + DecimalText(nElement), hGroup);
            const HTREEITEM hAttributes = tree.InsertItem(u"Attributes", hElement);
            tree.InsertItem(u"id=" + DecimalText(nElement), hAttributes);
            tree.InsertItem(u"type=node", hAttributes);
            pendingGroups.push_back(tree.InsertItem(u"Child Nodes ...", hElement));
            nCount += 5;
        }
    }
    return nCount;
}

void ExpandAll(CTreeCtrl& tree) {
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextVisibleItem(h)) {
        if (tree.ItemHasChildren(h)) tree.Expand(h, TVE_EXPAND);
    }
}

// A created control with a filled, fully expanded tree scrolled to the middle, kept per size.
struct ScrolledTree {
    CTreeCtrl tree;
    std::size_t nItems = 0;
    explicit ScrolledTree(std::size_t nWanted) {
        tree.Create(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, CRect(0, 0, 400, 600), nullptr, 1);
        nItems = FillXmlShapedTree(tree, nWanted);
        ExpandAll(tree);
        tree.SetScrollPos(SB_VERT, tree.GetScrollInfo(SB_VERT).nMax / 2);
        tree.SelectItem(tree.HitTest(CPoint(60, 300)));
    }
};

ScrolledTree& TreeOfSize(std::size_t nItems) {
    static std::map<std::size_t, std::unique_ptr<ScrolledTree>> s_trees;
    auto& pTree = s_trees[nItems];
    if (!pTree) pTree = std::make_unique<ScrolledTree>(nItems);
    return *pTree;
}

void BM_BuildByAppending(benchmark::State& state) {
    const auto nWanted = static_cast<std::size_t>(state.range(0));
    double bytesPerItem = 0;
    for (auto _ : state) {
        const std::size_t nBefore = mallinfo2().uordblks;
        auto pTree = std::make_unique<CTreeCtrl>();
        const std::size_t nItems = FillXmlShapedTree(*pTree, nWanted);
        const std::size_t nAfter = mallinfo2().uordblks;
        bytesPerItem = static_cast<double>(nAfter - nBefore) / static_cast<double>(nItems);
        state.PauseTiming();
        pTree.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_item"] = bytesPerItem;
}
BENCHMARK(BM_BuildByAppending)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PaintRowsInView(benchmark::State& state) {
    ScrolledTree& scrolled = TreeOfSize(static_cast<std::size_t>(state.range(0)));
    std::size_t nRows = 0;
    for (auto _ : state) {
        const TreePaintData data = scrolled.tree.BuildPaintData();
        nRows = data.vecRows.size();
        benchmark::DoNotOptimize(nRows);
    }
    state.counters["rows"] = static_cast<double>(nRows);
    state.counters["items"] = static_cast<double>(scrolled.nItems);
}
BENCHMARK(BM_PaintRowsInView)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    ScrolledTree& scrolled = TreeOfSize(static_cast<std::size_t>(state.range(0)));
    int y = 0;
    for (auto _ : state) {
        UINT nFlags = 0;
        benchmark::DoNotOptimize(scrolled.tree.HitTest(CPoint(60, y), &nFlags));
        y = (y + 37) % 600;
    }
}
BENCHMARK(BM_HitTest)->Arg(1000)->Arg(1000000)->Unit(benchmark::kNanosecond);

// One iteration is a Down and an Up, so the caret stays in the middle however long the run.
void BM_CaretDownAndUp(benchmark::State& state) {
    ScrolledTree& scrolled = TreeOfSize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        scrolled.tree.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
        scrolled.tree.SendMessage(WM_KEYDOWN, VK_UP, 1);
    }
    benchmark::DoNotOptimize(scrolled.tree.GetSelectedItem());
}
BENCHMARK(BM_CaretDownAndUp)->Arg(1000)->Arg(1000000)->Unit(benchmark::kNanosecond);

// Each iteration puts a level of mixed-case labels in Latin, Greek and Cyrillic back into its
// unsorted order (not timed) and sorts it, folding every label.
void BM_SortLevel(benchmark::State& state) {
    const auto nItems = static_cast<std::size_t>(state.range(0));
    const std::u16string prefixes[] = {u"Straße", u"STRASSE", u"Ωμέγα", u"ωΜΈΓΑ", u"Ґанок", u"łąka", u"Łąka"};
    CTreeCtrl tree;
    tree.Create(0, CRect(0, 0, 400, 600), nullptr, 1);
    std::vector<std::u16string> vecLabels;
    for (std::size_t i = 0; i < nItems; ++i)
        vecLabels.push_back(prefixes[i % std::size(prefixes)] + DecimalText(nItems - i));
    for (auto _ : state) {
        state.PauseTiming();
        tree.DeleteAllItems();
        for (const std::u16string& label : vecLabels) tree.InsertItem(label.c_str(), TVI_ROOT);
        state.ResumeTiming();
        tree.SortChildren(nullptr);
    }
    state.counters["labels"] = static_cast<double>(nItems);
}
BENCHMARK(BM_SortLevel)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
