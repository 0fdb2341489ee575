// The parts of an edit step: each changes the tree one way and back, and holds only what it needs
// to do so: a subtree that a step inserted or removed keeps its place (the subtree's items
// themselves stay in the tree control, detached while the subtree is out), a label change keeps
// one label, a reorder one order of a sibling list, an expansion one bit. Undo and Redo are each
// called only in the state the other left (or the step made), so the handles they hold are valid.
#pragma once

#include "platform/treeview/treetypes.h"

#include <cstddef>
#include <string>
#include <vector>

class CTreeCtrl;

// Told which parts of the tree an action changed, each time it is done, undone or redone.
class ITreeEditTouches {
public:
    virtual ~ITreeEditTouches() = default;
    // hItem's label changed (or what the label stands for).
    virtual void LabelChanged(HTREEITEM hItem) = 0;
    // hItem with its subtree came into or went out of hParent's children (null: the top level).
    virtual void SubtreeMoved(HTREEITEM hItem, HTREEITEM hParent) = 0;
    // The order of hParent's children changed (null: the top level).
    virtual void OrderChanged(HTREEITEM hParent) = 0;
    // An action that cannot say what it changed: whatever relies on the touches must read it all.
    virtual void Unknown() = 0;
};

class CTreeEditAction {
public:
    virtual ~CTreeEditAction() = default;
    virtual void Undo(CTreeCtrl& tree) = 0;
    virtual void Redo(CTreeCtrl& tree) = 0;
    // The history lets go of the action, which stands undone or not: deletes what it holds outside
    // the tree. Nothing here.
    virtual void Discard(CTreeCtrl& tree, bool bUndone);
    // Heap and object bytes the action holds (not counting the tree's items).
    virtual std::size_t GetMemoryBytes() const = 0;
    // Tells what the action changed, as it now stands (done or undone). The default says it
    // cannot tell.
    virtual void ReportTouches(ITreeEditTouches& touches) const { touches.Unknown(); }
};

// A subtree that the step inserted (it leaves the tree on undo) or removed (it comes back on
// undo). Out of the tree it is detached, never copied.
class CSubtreeAction : public CTreeEditAction {
public:
    // Records hItem where it stands in the tree: the step has just put it there, or is about to
    // take it out with Detach.
    CSubtreeAction(const CTreeCtrl& tree, HTREEITEM hItem);
    // Takes the subtree out where the action was recorded; false when the control refused.
    bool Detach(CTreeCtrl& tree);
    void Undo(CTreeCtrl& tree) override { Toggle(tree); }
    void Redo(CTreeCtrl& tree) override { Toggle(tree); }
    void Discard(CTreeCtrl& tree, bool bUndone) override;
    std::size_t GetMemoryBytes() const override { return sizeof(*this); }
    void ReportTouches(ITreeEditTouches& touches) const override { touches.SubtreeMoved(m_hItem, m_hParent); }

private:
    void Toggle(CTreeCtrl& tree);
    void RememberPlace(const CTreeCtrl& tree);

    HTREEITEM m_hItem;
    HTREEITEM m_hParent = nullptr;       // null: the top level
    HTREEITEM m_hInsertAfter = nullptr;  // the previous sibling, or TVI_FIRST
    bool m_bInTree = true;               // else detached
};

// A label change: keeps the other label and swaps it with the item's.
class CLabelAction : public CTreeEditAction {
public:
    CLabelAction(HTREEITEM hItem, std::u16string oldLabel) : m_hItem(hItem), m_label(std::move(oldLabel)) {}
    void Undo(CTreeCtrl& tree) override { Swap(tree); }
    void Redo(CTreeCtrl& tree) override { Swap(tree); }
    std::size_t GetMemoryBytes() const override;
    void ReportTouches(ITreeEditTouches& touches) const override { touches.LabelChanged(m_hItem); }

private:
    void Swap(CTreeCtrl& tree);

    HTREEITEM m_hItem;
    std::u16string m_label;
};

// A new order of one sibling list: keeps the other order and swaps it with the list's.
class COrderAction : public CTreeEditAction {
public:
    // hParent null: the top level.
    COrderAction(HTREEITEM hParent, std::vector<HTREEITEM> vecOldOrder)
        : m_hParent(hParent), m_vecOrder(std::move(vecOldOrder)) {}
    void Undo(CTreeCtrl& tree) override { Swap(tree); }
    void Redo(CTreeCtrl& tree) override { Swap(tree); }
    std::size_t GetMemoryBytes() const override;
    void ReportTouches(ITreeEditTouches& touches) const override { touches.OrderChanged(m_hParent); }

    // The children of hParent in their order.
    static std::vector<HTREEITEM> ChildrenOf(const CTreeCtrl& tree, HTREEITEM hParent);

private:
    void Swap(CTreeCtrl& tree);

    HTREEITEM m_hParent;
    std::vector<HTREEITEM> m_vecOrder;
};

// An item that the step expanded, so that undo collapses it again.
class CExpandAction : public CTreeEditAction {
public:
    explicit CExpandAction(HTREEITEM hItem) : m_hItem(hItem) {}
    void Undo(CTreeCtrl& tree) override;
    void Redo(CTreeCtrl& tree) override;
    std::size_t GetMemoryBytes() const override { return sizeof(*this); }
    // An expansion changes no label and no place.
    void ReportTouches(ITreeEditTouches& /*touches*/) const override {}

private:
    HTREEITEM m_hItem;
};
