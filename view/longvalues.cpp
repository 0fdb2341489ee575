/*
 * Shortens long values for display and remembers, per item, where the whole value is found. An
 * entry either points to a DOM element, read on demand, or holds the text itself, and ValueOf
 * serves both. Keep turns the first kind into the second, which has to happen while the element
 * still exists.
 */
#include "view/longvalues.h"

#include "base/utfconversion.h"

#include "model/nodevalue.h"
#include "view/xmllabels.h"

namespace {

constexpr char16_t kCutMark[] = u"\u2026";

}  // namespace

std::u16string TLongValues::LabelOf(std::u16string_view name, std::u16string_view value) {
    std::u16string label;
    MakeLabel(label, name, value);
    return label;
}

void TLongValues::MakeLabel(std::u16string& label, std::u16string_view name, std::u16string_view value) {
    label.assign(name);
    label += g_szSeparator;
    if (!IsLong(value)) {
        label += value;
        return;
    }
    std::size_t shown = kMaxShownValue;
    // A surrogate pair is not cut in two.
    if (IsHighSurrogate(value[shown - 1])) {
        --shown;
    }
    label += value.substr(0, shown);
    label += kCutMark;
}

void TLongValues::SetModelValue(HTREEITEM hItem, xercesc_3_2::DOMNode* pElement, bool bAttribute,
                                std::u16string_view name) {
    // Starts from a fresh entry, so no text held earlier for the item can hide the element's
    // value.
    TEntry entry;
    entry.pElement = pElement;
    entry.bAttribute = bAttribute;
    entry.attributeName = name;
    m_mapEntries[hItem] = std::move(entry);
}

void TLongValues::SetOwnValue(HTREEITEM hItem, std::u16string value) {
    TEntry entry;
    entry.pValue = std::make_shared<const std::u16string>(std::move(value));
    m_mapEntries[hItem] = std::move(entry);
}

void TLongValues::Set(HTREEITEM hItem, std::optional<TEntry> entry) {
    // Without an entry the item's label counts as whole again.
    if (entry) {
        m_mapEntries[hItem] = std::move(*entry);
    } else {
        m_mapEntries.erase(hItem);
    }
}

const TLongValues::TEntry* TLongValues::Find(HTREEITEM hItem) const {
    const auto it = m_mapEntries.find(hItem);
    return it == m_mapEntries.end() ? nullptr : &it->second;
}

std::u16string TLongValues::ValueOf(const TEntry& entry) {
    if (entry.pValue) {
        return *entry.pValue;
    }
    std::u16string value;
    if (entry.bAttribute) {
        ReadAttributeValue(entry.pElement, entry.attributeName, value);
    } else {
        ReadElementValue(entry.pElement, value);
    }
    return value;
}

const TLongValues::TEntry& TLongValues::Keep(HTREEITEM hItem) {
    // Throws when the item has no entry, so callers test IsCut first.
    TEntry& entry = m_mapEntries.at(hItem);
    if (!entry.pValue) {
        // The value is read before the element pointer is cleared, as reading needs it.
        entry.pValue = std::make_shared<const std::u16string>(ValueOf(entry));
        entry.pElement = nullptr;
    }
    return entry;
}

void TLongValues::Copy(HTREEITEM hSource, HTREEITEM hCopy) {
    if (!IsCut(hSource)) {
        return;
    }
    // Keeping first lets both entries share one string, and the copy does not depend on the
    // source's element.
    const TEntry kept = Keep(hSource);
    m_mapEntries[hCopy] = kept;
}

void TLongValues::KeepAll() {
    for (auto& [hItem, entry] : m_mapEntries) {
        // Keep alters entries in place and adds none, so the loop is not disturbed.
        Keep(hItem);
    }
}

std::u16string TLongValues::FullLabel(HTREEITEM hItem, std::u16string_view label) const {
    const TEntry* pEntry = Find(hItem);
    if (!pEntry) {
        return std::u16string(label);
    }
    // Only the name is taken from the label, as MakeLabel never cuts it.
    std::u16string full(SplitLabel(label).name);
    full += g_szSeparator;
    full += ValueOf(*pEntry);
    return full;
}
