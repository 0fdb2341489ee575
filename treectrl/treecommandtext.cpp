/*
 * Looks up a command's menu text and key by a linear search of a constant table; the pointer
 * returned refers to static storage and is not freed, and an id outside the table gives null.
 */
#include "treectrl/treecommandtext.h"

#include <iterator>

namespace {

const TreeCommandText kTexts[] = {
    {1, u"Rename", VK_F2, false, false, u"F2"},
    {2, u"Delete", VK_DELETE, false, false, u"DEL"},
    {3, u"New Sibling", VK_INSERT, false, false, u"INS"},
    {4, u"New Child Item", VK_INSERT, true, false, u"Ctrl+INS"},
    {5, u"New Root Item", VK_INSERT, false, true, u"Shift+INS"},
    {6, u"Current Level", 'S', true, false, u"Ctrl+S"},
    {7, u"Current Level And Below", 'S', true, true, u"Ctrl+Shift+S"},
};

}  // namespace

const TreeCommandText* FindTreeCommandText(UINT nID) {
    for (const TreeCommandText& text : kTexts) {
        if (text.nID == nID) return &text;
    }
    return nullptr;
}
