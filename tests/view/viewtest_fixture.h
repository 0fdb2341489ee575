// Shared by the tests of the XML view and the document: a small application on the editor's own
// document and view (CTVelquinDoc, CTVelquinView, in a plain child frame of a plain main frame),
// and a fixture that opens XML texts into it through the framework and drives the view's tree as
// a user does, through keyboard and mouse messages with the scripted message boxes, menus, keys
// and file dialogs. Tree views are 500 x 400, rows 16 pixels high, labels 8 pixels per character.
#pragma once

#include "app/velquin.h"
#include "app/velquindoc.h"
#include "model/xmlparser.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/scratchfolder.h"
#include "tests/support/treebuild.h"
#include "tests/support/utf8.h"
#include "view/velquinview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CViewTestApp : public CTVelquinApp {
public:
    CViewTestApp();
    // Registers the document template and makes the main frame; no document is opened.
    BOOL InitInstance() override;
};

// The labels of a tree, one line per item in tree order (collapsed branches included), two
// spaces of indent per level; line feeds, carriage returns and tabs in labels read \n, \r, \t.
std::string DumpLabels(const CTreeCtrl& tree);

// The model's document as XML text without the declaration, or "(no root)".
std::string ModelXml(TXMLParser& parser);

// The file's document as a fresh parser reads it, as ModelXml gives it; "(unreadable)" when the
// file cannot be loaded.
std::string FileXml(const std::u16string& path);

// The bytes of a file.
std::string FileBytes(const std::u16string& path);

class ViewTest : public ::testing::Test {
protected:
    ViewTest();
    ~ViewTest() override;

    // Writes the text to a file in the test's folder and opens it through the framework; answers
    // the document, or null when the framework kept none.
    CTVelquinDoc* Open(const std::string& xml, const std::string& name = "doc.xml");
    // A new document through File New.
    CTVelquinDoc* New();
    CTVelquinView& View() const;
    CXMLTreeCtrl& Tree() const { return View().GetTreeCtrl(); }
    CTVelquinDoc* Doc() const { return dynamic_cast<CTVelquinDoc*>(View().GetDocument()); }
    std::vector<CDocument*> Documents() const;
    std::string Dump() const { return DumpLabels(Tree()); }
    HTREEITEM Item(const std::string& label) const { return FindItem(Tree(), label); }

    // Runs a command through the main frame's routing, as a menu choice does.
    BOOL Command(UINT nID) const;
    // A key pressed with the given modifiers in the tree (or its label edit); answers
    // whether a PreTranslateMessage consumed it.
    bool Key(UINT nVirtKey, bool bCtrl = false, bool bShift = false);
    // Types text into the label edit in progress and confirms it with Enter.
    void TypeAndConfirm(const std::u16string& text);
    // A mouse message at a client point of the tree.
    void Mouse(UINT message, CPoint pt, UINT nFlags = 0);
    // A right-button drag from hFrom's label to pt, released there.
    void RightDrag(HTREEITEM hFrom, CPoint pt);
    CPoint LabelCentre(HTREEITEM h) const;
    CPoint UpperHalf(HTREEITEM h) const;
    CPoint RightOfLabel(HTREEITEM h) const;
    // Makes hItem the caret.
    void Select(HTREEITEM hItem);

    std::u16string PathIn(const std::string& name) const;
    std::vector<std::string> TakeMessages();

    CFakePlatform m_platform;
    CScratchFolder m_scratch{"tvq_view_"};
    const std::filesystem::path& m_folder = m_scratch.Path();
    std::unique_ptr<CViewTestApp> m_pApp;
    std::size_t m_nMessagesSeen = 0;
};
