// Seeded random sequences of the tree's edits (renames, value and attribute edits, inserts,
// deletes, cut, copy, paste, drags that move or copy, sorts, undo and redo) on small documents
// with comments, CDATA, processing instructions, mixed content, single quotes and attributes on
// lines of their own. After each sequence the document is saved and the file reopened: its tree
// must be the one saved. Then every step is undone and the save must give back the original
// bytes. A failure names the seed and the steps taken, so that it can be replayed alone. A second
// run does the same with every kind of node shown, with edits of the comment, processing
// instruction, CDATA and text items among the others.
//
// The run takes TVQ_EDIT_FUZZ_SEQUENCES sequences (default 200) from seed TVQ_EDIT_FUZZ_SEED on
// (default 1), and shows the first TVQ_EDIT_FUZZ_SHOWN faults (default 5) in full; with
// TVQ_EDIT_FUZZ_FILES it edits the files of that folder instead of the documents below.
#include "tests/view/viewtest_fixture.h"

#include "base/utfconversion.h"
#include "platform/core/cmdids.h"
#include "tests/support/treeinput.h"
#include "view/viewcommands.h"
#include "view/xmlitemrole.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

namespace {

const std::vector<std::string> kDocuments = {
    "<?xml version=\"1.0\"?>\n<!-- head -->\n<r a=\"1\">\n  <!-- about e -->\n  <?pi x?>\n"
    "  <e k='v'>t<![CDATA[c<d]]></e>\n  <f>a<s/>b</f>\n  <g\n     x=\"1\"\n     y='2'/>\n</r>\n<!-- tail -->\n",
    "<r><a>x<!--m-->y</a><b q='it&apos;s'><c/><?p?><d w=\"&lt;\"/></b></r>",
    "<doc>\r\n  <p id='1'>one</p>\r\n  <?pi?>\r\n  <p id='2'><![CDATA[two]]></p>\r\n  <q/>\r\n</doc>\r\n",
    "<!DOCTYPE r [<!ENTITY e \"E\">]>\n<r>\n  <a>&e; and <b>bold</b> tail</a>\n  <!-- c -->\n  <c\n    m='1'\n"
    "    n=\"2\">\n    <d/>\n  </c>\n</r>\n",
};

const std::vector<std::u16string> kElementLabels = {u"n", u"m=v", u"e=a&b<c", u"x=it's \"q\"", u"s=new"};
const std::vector<std::u16string> kAttributeLabels = {u"k=1", u"z=a'b", u"y=<&>", u"w=\"x\""};
// Labels of node items, while the tree shows every kind of node (some of them refused).
const std::vector<std::u16string> kNodeLabels = {u"#comment= n ", u"#comment=a--b", u"?pi=d",     u"?t",
                                                 u"#cdata=a<b",   u"#cdata=]]>",    u"#text=w&x", u"#text=y"};
const std::vector<UINT> kNodeInserts = {ID_EDIT_INSERT_COMMENT, ID_EDIT_INSERT_INSTRUCTION, ID_EDIT_INSERT_CDATA,
                                        ID_EDIT_INSERT_TEXT};

// A dump of a tree that shows every kind of node as a reopened file shows it: text items side by
// side are one text, white space alone is no item, and element labels (whose text follows the
// text items at their next edit) are names only.
std::string AsReopened(const std::string& dump) {
    std::vector<std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto indent = [](const std::string& line) { return line.find_first_not_of(' '); };
    std::string out;
    std::string pendingText;
    std::size_t pendingIndent = 0;
    const auto flush = [&] {
        std::string bare = pendingText;
        for (const char* pszSpace : {"\\n", "\\t", "\\r", " "}) {
            for (std::size_t at = bare.find(pszSpace); at != std::string::npos; at = bare.find(pszSpace))
                bare.erase(at, std::string_view(pszSpace).size());
        }
        // Text beside the indentation of the items around it is read back joined with it.
        std::string trimmed = pendingText;
        for (bool bTrimmed = true; bTrimmed;) {
            bTrimmed = false;
            for (const std::string space : {"\\n", "\\t", "\\r", " "}) {
                if (trimmed.starts_with(space)) trimmed.erase(0, space.size()), bTrimmed = true;
                if (trimmed.ends_with(space)) trimmed.erase(trimmed.size() - space.size()), bTrimmed = true;
            }
        }
        if (!bare.empty()) out += std::string(pendingIndent, ' ') + "#text=" + trimmed + "\n";
        pendingText.clear();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t at = indent(line);
        const bool bText = line.compare(at, 6, "#text=") == 0;
        if (!bText || at != pendingIndent) flush();
        if (bText) {
            pendingIndent = at;
            pendingText += line.substr(at + 6);
            continue;
        }
        const bool bElement = i + 1 < lines.size() && lines[i + 1] == std::string(at + 2, ' ') + "Attributes";
        out += bElement ? line.substr(0, line.find('=')) + "\n" : line + "\n";
    }
    flush();
    return out;
}

std::size_t FromEnvironment(const char* pszName, std::size_t nDefault) {
    const char* pszValue = std::getenv(pszName);
    return pszValue && *pszValue ? static_cast<std::size_t>(std::strtoull(pszValue, nullptr, 10)) : nDefault;
}

// The documents to edit: every file of the folder TVQ_EDIT_FUZZ_FILES names, by name, or the
// small ones above.
std::vector<std::pair<std::string, std::string>> DocumentsToEdit() {
    std::vector<std::pair<std::string, std::string>> documents;
    if (const char* pszFolder = std::getenv("TVQ_EDIT_FUZZ_FILES"); pszFolder && *pszFolder) {
        for (const auto& entry : std::filesystem::directory_iterator(pszFolder)) {
            if (entry.is_regular_file())
                documents.emplace_back(entry.path().string(), FileBytes(Utf16ReplacingInvalid(entry.path().string())));
        }
        std::sort(documents.begin(), documents.end());
        return documents;
    }
    for (std::size_t i = 0; i < kDocuments.size(); ++i) documents.emplace_back(std::to_string(i), kDocuments[i]);
    return documents;
}

class EditFuzzTest : public ViewTest {
protected:
    // Runs one sequence from seed; answers a description of what went wrong, empty when nothing.
    std::string RunSequence(std::uint32_t seed, bool bAllNodes = false) {
        m_bAllNodes = bAllNodes;
        m_platform.settings.WriteProfileInt(u"View", u"AllNodes", bAllNodes ? 1 : 0);
        m_rng.seed(seed);
        m_log.str("");
        m_platform.clipboard.Hold(std::nullopt);
        const auto& [name, original] = m_documents[Pick(m_documents.size())];
        if (!Open(original)) {
            // A file of the folder that the editor refuses to open is no sequence.
            m_platform.messageBox.TakeUnexpected();
            return std::getenv("TVQ_EDIT_FUZZ_FILES") ? std::string() : "the document did not open";
        }
        m_log << "document " << name << ":";
        ExpandAll(Tree());
        const std::size_t nSteps = 1 + Pick(8);
        m_stepFault.clear();
        for (std::size_t i = 0; i < nSteps; ++i) Step();
        std::string fault = m_stepFault.empty() ? SaveAndReopen() : m_stepFault;
        if (fault.empty()) fault = UndoAllAndSave(original);
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
        return fault.empty() ? fault : fault + "\n  steps:" + m_log.str();
    }

private:
    std::size_t Pick(std::size_t n) { return n == 0 ? 0 : m_rng() % n; }

    std::vector<HTREEITEM> ItemsOf(EItemRole role) const {
        std::vector<HTREEITEM> items;
        for (HTREEITEM h = Tree().GetRootItem(); h; h = NextItem(h)) {
            if (ClassifyItem(Tree(), h) == role) items.push_back(h);
        }
        return items;
    }
    HTREEITEM NextItem(HTREEITEM h) const {
        if (const HTREEITEM hChild = Tree().GetChildItem(h)) return hChild;
        for (; h; h = Tree().GetParentItem(h)) {
            if (const HTREEITEM hNext = Tree().GetNextSiblingItem(h)) return hNext;
        }
        return nullptr;
    }
    bool IsWithin(HTREEITEM h, HTREEITEM hAncestor) const {
        for (; h; h = Tree().GetParentItem(h)) {
            if (h == hAncestor) return true;
        }
        return false;
    }
    HTREEITEM PickOf(EItemRole role, bool bNotRoot = false) {
        std::vector<HTREEITEM> items = ItemsOf(role);
        if (bNotRoot) std::erase(items, Tree().GetRootItem());
        return items.empty() ? nullptr : items[Pick(items.size())];
    }
    std::string Label(HTREEITEM h) const { return Utf8ReplacingInvalid(Tree().GetItemText(h)); }

    void Rename(HTREEITEM h, const std::vector<std::u16string>& labels) {
        const std::u16string& label = labels[Pick(labels.size())];
        m_log << " rename '" << Label(h) << "' to '" << Utf8ReplacingInvalid(label) << "';";
        Select(h);
        Key(VK_F2);
        if (Tree().GetEditControl()) TypeAndConfirm(label);
    }
    void Insert(HTREEITEM h, bool bChild, const std::vector<std::u16string>& labels) {
        const std::u16string& label = labels[Pick(labels.size())];
        m_log << (bChild ? " insert a child '" : " insert after '") << Label(h) << "': '" << Utf8ReplacingInvalid(label)
              << "';";
        Select(h);
        Key(VK_INSERT, bChild);
        if (Tree().GetEditControl()) TypeAndConfirm(label);
    }
    void Delete(HTREEITEM h) {
        m_log << " delete '" << Label(h) << "';";
        Select(h);
        m_platform.messageBox.Answer(IDYES);
        Key(VK_DELETE);
    }
    void Clipboard(HTREEITEM h, UINT nCommand, const char* pszName) {
        m_log << ' ' << pszName << " '" << Label(h) << "';";
        Select(h);
        Command(nCommand);
    }
    // Over the first or last row in view a drag scrolls the tree by a row, so that a release
    // aimed there would land on another item. Both ends are brought into view with a row of
    // their neighbours around them; false when they do not fit together.
    bool BringIntoSight(HTREEITEM h, HTREEITEM hTarget) {
        const auto ends = {h, hTarget};
        for (const HTREEITEM hEnd : ends) {
            Tree().EnsureVisible(hEnd);
            for (const HTREEITEM hNear : {Tree().GetPrevVisibleItem(hEnd), Tree().GetNextVisibleItem(hEnd)}) {
                if (hNear) Tree().EnsureVisible(hNear);
            }
        }
        CRect rcClient;
        Tree().GetClientRect(&rcClient);
        const auto inView = [&](HTREEITEM hRow) {
            CRect rcRow;
            return !hRow || (Tree().GetItemRect(hRow, &rcRow, FALSE) && rcRow.top >= rcClient.top &&
                             rcRow.bottom <= rcClient.bottom);
        };
        return std::all_of(ends.begin(), ends.end(), [&](HTREEITEM hEnd) {
            return inView(hEnd) && inView(Tree().GetPrevVisibleItem(hEnd)) && inView(Tree().GetNextVisibleItem(hEnd)) &&
                   rcClient.PtInRect(LabelCentre(hEnd));
        });
    }
    // Drags h above hTarget, or into hTarget when it is a child group, moving or copying it.
    void Drag(HTREEITEM h, HTREEITEM hTarget, bool bMove) {
        const bool bInto = ClassifyItem(Tree(), hTarget) == EItemRole::ChildGroup;
        // The dragged item alone is selected, and both ends of the drag are in sight, as in a
        // user's drag.
        Tree().DeselectAll(nullptr);
        Select(h);
        if (!BringIntoSight(h, hTarget)) return;
        const CPoint ptDrop = bInto ? RightOfLabel(hTarget) : UpperHalf(hTarget);
        CRect rcClient;
        Tree().GetClientRect(&rcClient);
        if (!rcClient.PtInRect(ptDrop)) return;
        // A drop the rules refuse shows no menu; the drop rules have tests of their own.
        // A drop onto the place the item holds already is no drop either.
        if (!Tree().CanDropItem(h, hTarget, bInto ? DROP_CHILD : DROP_ABOVE) || Tree().GetNextSiblingItem(h) == hTarget)
            return;
        m_log << (bMove ? " drag move '" : " drag copy '") << Label(h) << (bInto ? "' into '" : "' above '")
              << Label(hTarget) << "' of '" << Label(Tree().GetParentItem(hTarget)) << "';";
        const std::size_t nMenus = m_platform.menus.Shown().size();
        m_platform.menus.Choose(bMove ? CEditTreeCtrl::ID_DROP_MOVE : CEditTreeCtrl::ID_DROP_COPY);
        RightDrag(h, ptDrop);
        if (m_platform.menus.Shown().size() != nMenus + 1 && m_stepFault.empty()) {
            m_stepFault = "the drop showed no menu";
            m_platform.menus.ForgetChoices();
        }
    }
    void DragElement(bool bMove) {
        const HTREEITEM h = PickOf(EItemRole::Element, true);
        if (!h) return;
        std::vector<HTREEITEM> targets = ItemsOf(EItemRole::ChildGroup);
        for (const HTREEITEM hElement : ItemsOf(EItemRole::Element)) {
            if (hElement != Tree().GetRootItem()) targets.push_back(hElement);
        }
        std::erase_if(targets, [&](HTREEITEM hTarget) { return IsWithin(hTarget, h); });
        if (!targets.empty()) Drag(h, targets[Pick(targets.size())], bMove);
    }
    HTREEITEM PickNodeItem() {
        std::vector<HTREEITEM> items;
        for (const EItemRole role : {EItemRole::Text, EItemRole::CData, EItemRole::Comment, EItemRole::Instruction}) {
            const std::vector<HTREEITEM> ofRole = ItemsOf(role);
            items.insert(items.end(), ofRole.begin(), ofRole.end());
        }
        return items.empty() ? nullptr : items[Pick(items.size())];
    }
    // A step on the node items of a tree that shows every kind of node.
    void NodeStep() {
        const HTREEITEM hNode = PickNodeItem();
        switch (Pick(6)) {
            case 0:
                if (hNode) Rename(hNode, kNodeLabels);
                break;
            case 1: {
                const HTREEITEM h = Pick(2) && hNode ? hNode : PickOf(EItemRole::Element);
                const UINT nCommand = kNodeInserts[Pick(kNodeInserts.size())];
                const std::u16string& label = kNodeLabels[Pick(kNodeLabels.size())];
                m_log << " insert node " << nCommand << " after '" << Label(h) << "': '" << Utf8ReplacingInvalid(label)
                      << "';";
                Select(h);
                Command(nCommand);
                if (Tree().GetEditControl()) TypeAndConfirm(label);
                break;
            }
            case 2:
                if (hNode) Delete(hNode);
                break;
            case 3:
                if (hNode) Pick(2) ? Clipboard(hNode, ID_EDIT_CUT, "cut") : Clipboard(hNode, ID_EDIT_COPY, "copy");
                break;
            default: {
                std::vector<HTREEITEM> targets = ItemsOf(EItemRole::ChildGroup);
                for (const HTREEITEM hElement : ItemsOf(EItemRole::Element)) {
                    if (hElement != DocumentElementItem(Tree())) targets.push_back(hElement);
                }
                if (hNode && !targets.empty()) Drag(hNode, targets[Pick(targets.size())], Pick(2) != 0);
            }
        }
    }
    void DragAttribute(bool bMove) {
        const HTREEITEM h = PickOf(EItemRole::Attribute);
        std::vector<HTREEITEM> targets = ItemsOf(EItemRole::Attribute);
        std::erase(targets, h);
        // An element takes no second attribute of a name: such a drop is refused before its menu.
        const std::string name = Label(h).substr(0, Label(h).find('='));
        std::erase_if(targets, [&](HTREEITEM hTarget) {
            const HTREEITEM hGroup = Tree().GetParentItem(hTarget);
            if (hGroup == Tree().GetParentItem(h)) return false;
            for (HTREEITEM hOther = Tree().GetChildItem(hGroup); hOther; hOther = Tree().GetNextSiblingItem(hOther)) {
                if (Label(hOther).substr(0, Label(hOther).find('=')) == name) return true;
            }
            return false;
        });
        if (h && !targets.empty()) Drag(h, targets[Pick(targets.size())], bMove);
    }

    void Step() {
        const HTREEITEM hElement = PickOf(EItemRole::Element);
        const HTREEITEM hInner = PickOf(EItemRole::Element, true);
        const HTREEITEM hAttribute = PickOf(EItemRole::Attribute);
        const HTREEITEM hAny = Pick(2) ? hInner : hAttribute;
        switch (Pick(m_bAllNodes ? 20 : 16)) {
            case 0:
                if (hElement) Rename(hElement, kElementLabels);
                break;
            case 1:
                if (hAttribute) Rename(hAttribute, kAttributeLabels);
                break;
            case 2:
                if (hInner) Insert(hInner, false, kElementLabels);
                break;
            case 3:
                if (hElement) Insert(hElement, true, kElementLabels);
                break;
            case 4:
                if (hAttribute) Insert(hAttribute, false, kAttributeLabels);
                break;
            case 5:
                if (hAny) Delete(hAny);
                break;
            case 6:
                if (hAny) Clipboard(hAny, ID_EDIT_CUT, "cut");
                break;
            case 7:
                if (hAny) Clipboard(hAny, ID_EDIT_COPY, "copy");
                break;
            case 8:
            case 9: {
                const std::vector<EItemRole> roles = {EItemRole::Element, EItemRole::Attribute,
                                                      EItemRole::AttributeGroup, EItemRole::ChildGroup};
                if (const HTREEITEM h = PickOf(roles[Pick(roles.size())])) Clipboard(h, ID_EDIT_PASTE, "paste at");
                break;
            }
            case 10:
                DragElement(Pick(2) != 0);
                break;
            case 11:
                DragAttribute(Pick(2) != 0);
                break;
            case 12:
                if (hElement) {
                    m_log << " sort below '" << Label(hElement) << "';";
                    Select(hElement);
                    Key('S', true, true);
                }
                break;
            case 13:
            case 14:
                m_log << " undo;";
                Command(ID_EDIT_UNDO);
                break;
            case 16:
            case 17:
            case 18:
            case 19:
                NodeStep();
                break;
            default:
                m_log << " redo;";
                Command(ID_EDIT_REDO);
        }
        // A refused label keeps its edit open: the user gives it up. Refusals are answered.
        if (Tree().GetEditControl()) Key(VK_ESCAPE);
        m_platform.messageBox.TakeUnexpected();
        ExpandAll(Tree());
    }

    std::string SaveAndReopen() {
        ExpandAll(Tree());
        const std::string saved = m_bAllNodes ? AsReopened(Dump()) : Dump();
        Doc()->SetModifiedFlag(TRUE);
        Command(ID_FILE_SAVE);
        if (const std::vector<std::string> said = m_platform.messageBox.TakeUnexpected(); !said.empty()) {
            return "the save said: " + said.front();
        }
        const std::string bytes = FileBytes(PathIn("doc.xml"));
        if (!Open(bytes, "reopened.xml")) return "the saved file did not open:\n" + bytes;
        ExpandAll(Tree());
        const std::string reopened = m_bAllNodes ? AsReopened(Dump()) : Dump();
        Command(ID_FILE_CLOSE);
        if (reopened != saved) return "the reopened tree differs\n saved:\n" + saved + " reopened:\n" + reopened;
        return {};
    }

    std::string UndoAllAndSave(const std::string& original) {
        for (int n = 0; n < 100 && Tree().CanUndo(); ++n) Command(ID_EDIT_UNDO);
        Doc()->SetModifiedFlag(TRUE);
        Command(ID_FILE_SAVE);
        if (const std::vector<std::string> said = m_platform.messageBox.TakeUnexpected(); !said.empty()) {
            return "the save after undoing everything said: " + said.front();
        }
        const std::string bytes = FileBytes(PathIn("doc.xml"));
        if (bytes != original) return "undoing everything saved\n" + bytes + "\ninstead of\n" + original;
        return {};
    }

    const std::vector<std::pair<std::string, std::string>> m_documents = DocumentsToEdit();
    bool m_bAllNodes = false;
    std::mt19937 m_rng;
    std::ostringstream m_log;
    std::string m_stepFault;  // what went wrong in a step, if anything
};

TEST_F(EditFuzzTest, SavedEditsReopenAsTheTreeAndUndoneEditsSaveTheOriginal) {
    const std::size_t nSequences = FromEnvironment("TVQ_EDIT_FUZZ_SEQUENCES", 200);
    const std::size_t nFirstSeed = FromEnvironment("TVQ_EDIT_FUZZ_SEED", 1);
    // The first faults say enough; a run goes on counting the others.
    std::size_t nFaults = 0;
    for (std::size_t i = 0; i < nSequences; ++i) {
        const auto seed = static_cast<std::uint32_t>(nFirstSeed + i);
        const std::string fault = RunSequence(seed);
        if (!fault.empty() && ++nFaults <= FromEnvironment("TVQ_EDIT_FUZZ_SHOWN", 5))
            ADD_FAILURE() << "seed " << seed << ": " << fault;
    }
    EXPECT_EQ(nFaults, 0u) << "of " << nSequences << " sequences";
}

// The same with every kind of node shown, and edits of the comment, processing instruction,
// CDATA and text items among the others.
TEST_F(EditFuzzTest, WithAllNodesSavedEditsReopenAsTheTreeAndUndoneEditsSaveTheOriginal) {
    const std::size_t nSequences = FromEnvironment("TVQ_EDIT_FUZZ_SEQUENCES", 200);
    const std::size_t nFirstSeed = FromEnvironment("TVQ_EDIT_FUZZ_SEED", 1);
    std::size_t nFaults = 0;
    for (std::size_t i = 0; i < nSequences; ++i) {
        const auto seed = static_cast<std::uint32_t>(nFirstSeed + i);
        const std::string fault = RunSequence(seed, true);
        if (!fault.empty() && ++nFaults <= FromEnvironment("TVQ_EDIT_FUZZ_SHOWN", 5))
            ADD_FAILURE() << "seed " << seed << ": " << fault;
    }
    EXPECT_EQ(nFaults, 0u) << "of " << nSequences << " sequences";
}

}  // namespace
