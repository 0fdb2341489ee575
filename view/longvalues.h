// Values too long to show whole in a label. A label shows at most kMaxShownValue code units of a
// value, then "…"; the whole value stays in the model, or, once the user has typed it, here.
// Each item whose label is cut has an entry: its value is the model's (the text of the element
// the item is bound to, or the value of an attribute of an element), or a text of its own that
// no one changes (copies of the item share it). Entries are kept beside the items by handle,
// like the element bindings, and go with them.
//
// A value that is the model's is read whole only where it is needed: for a label edit, for a copy
// to the clipboard, and by the write-back when the item no longer stands where it was filled
// (the model changes at a save only where the tree says so, so an item in place still shows it).
// Costs: one entry per cut label; nothing for the others.
#pragma once

#include "model/xmlnode.h"
#include "platform/treeview/treetypes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class TLongValues {
public:
    static constexpr std::size_t kMaxShownValue = 4096;

    struct TEntry {
        // The whole value when the item holds it; null when it is the model's.
        std::shared_ptr<const std::u16string> pValue;
        // The model's: this element's text, or the value of its attribute attributeName.
        xercesc_3_2::DOMNode* pElement = nullptr;
        bool bAttribute = false;
        std::u16string attributeName;
    };

    // Whether a value is too long for a label.
    static bool IsLong(std::u16string_view value) { return value.size() > kMaxShownValue; }
    // "name=value", with a long value cut after kMaxShownValue code units and "…" added.
    static std::u16string LabelOf(std::u16string_view name, std::u16string_view value);
    // The same into label, whose buffer is reused (the fill makes millions of labels).
    static void MakeLabel(std::u16string& label, std::u16string_view name, std::u16string_view value);

    // hItem's label shows the start of the model's value.
    void SetModelValue(HTREEITEM hItem, xercesc_3_2::DOMNode* pElement, bool bAttribute, std::u16string_view name);
    // hItem's label shows the start of value, which the item holds.
    void SetOwnValue(HTREEITEM hItem, std::u16string value);
    void Set(HTREEITEM hItem, std::optional<TEntry> entry);
    const TEntry* Find(HTREEITEM hItem) const;
    bool IsCut(HTREEITEM hItem) const { return Find(hItem) != nullptr; }
    // The whole value of an entry; empty when the model no longer holds it.
    static std::u16string ValueOf(const TEntry& entry);
    // Makes the entry hold its value itself, read from the model now; answers the entry.
    const TEntry& Keep(HTREEITEM hItem);
    // Keep for every entry: before another window's save changes the model under this tree.
    void KeepAll();
    // The copy shows the same value (as a value of its own: the model's may change at a save).
    void Copy(HTREEITEM hSource, HTREEITEM hCopy);
    // The item's label with its whole value (its label as it stands when it is not cut).
    std::u16string FullLabel(HTREEITEM hItem, std::u16string_view label) const;
    void Forget(HTREEITEM hItem) { m_mapEntries.erase(hItem); }
    void Clear() { m_mapEntries.clear(); }
    const std::unordered_map<HTREEITEM, TEntry>& Entries() const { return m_mapEntries; }

private:
    std::unordered_map<HTREEITEM, TEntry> m_mapEntries;
};
