// IXMLTreeOwner: what the XML tree control asks of the window that holds it. The control keeps the
// item scheme and the bindings of its items; the owner knows the document (its XML version, its
// modified flag, its grammar) and carries out what reaches beyond the tree (a paste of text).
#pragma once

#include "platform/treeview/treetypes.h"
#include "view/grammarguide.h"

#include <cstddef>
#include <string_view>
#include <vector>

class CMenu;

class IXMLTreeOwner {
public:
    // True when the document holds XML 1.1: labels may then carry what 1.1 allows.
    virtual bool IsXML11Document() const = 0;
    // An edit changed the tree (bModified TRUE).
    virtual void SetModified(BOOL bModified) = 0;
    // The tree's edit history moved (an undo, a redo, a step made).
    virtual void SyncModifiedWithHistory() = 0;
    // hSource was copied to another place of the tree.
    virtual void OnTreeItemCopied(HTREEITEM hSource) = 0;
    // Pastes text with hTarget current; false when nothing changed.
    virtual bool PasteText(std::u16string_view text, HTREEITEM hTarget) = 0;
    // What the document's grammar offers while hItem's label is edited to label.
    virtual std::vector<TGuideEntry> CompletionsFor(HTREEITEM hItem, std::u16string_view label) const = 0;
    // The context menu takes the grammar's entries for the current element; entry index of them
    // was chosen.
    virtual void AddGrammarEntries(CMenu& menu) = 0;
    virtual void OnGrammarMenuEntry(std::size_t index) = 0;
    // True while the tree shows comments, processing instructions, CDATA sections and text as
    // items of their own.
    virtual bool ShowsAllNodes() const = 0;

protected:
    ~IXMLTreeOwner() = default;
};
