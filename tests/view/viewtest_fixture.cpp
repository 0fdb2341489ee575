/*
 * Carries out the steps of the view tests on a real application object: texts become files in a
 * scratch folder, are opened through the framework, and are then driven by commands, keys and
 * mouse messages. View() looks up the active window on each call, and the tree helpers go through
 * it, so activating another window redirects them all. Opening and running commands end with one
 * idle pass, so a test reads the state after it. Results come back as plain strings from the tree,
 * the model or the file.
 */
#include "tests/view/viewtest_fixture.h"

#include "model/xmlparserfactory.h"
#include "platform/core/cmdids.h"
#include "platform/core/pathname.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"
#include "tests/support/treeinput.h"

CViewTestApp::CViewTestApp() {
    // The string goes under 129, the same id InitInstance gives the document template.
    GetResources().RegisterString(129, u"\nTVelquin\nTVelquin\n\n\nTDorvane.Document\nTDorvane.Document");
    GetResources().RegisterString(AFX_IDS_APP_TITLE, u"TVelquin");
    MapStandardFileCommands();
}

BOOL CViewTestApp::InitInstance() {
    CWinApp::InitInstance();
    AddDocTemplate(MakeMultiDocTemplate<CTVelquinDoc, CMDIChildWnd, CTVelquinView>(129));
    auto pFrame = std::make_unique<CMDIFrameWnd>();
    if (!pFrame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
    // The frame is handed over only once it has loaded; on the failure path above, the local
    // pointer still owns and destroys it.
    SetMainFrame(std::move(pFrame));
    return TRUE;
}

namespace {

// The loop walks siblings and the recursion goes down a level, so the indent is twice the depth: a
// grandchild of the root gets four spaces.
void DumpFrom(const CTreeCtrl& tree, HTREEITEM hFirst, int nDepth, std::string& out) {
    for (HTREEITEM h = hFirst; h; h = tree.GetNextSiblingItem(h)) {
        out.append(static_cast<std::size_t>(2 * nDepth), ' ');
        // Testing single bytes is enough: in UTF-8 the bytes of a multi-byte character are never
        // equal to a line feed, return or tab.
        for (char c : Utf8ReplacingInvalid(tree.GetItemText(h))) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else if (c == '\t')
                out += "\\t";
            else
                out += c;
        }
        out += '\n';
        if (const HTREEITEM hChild = tree.GetChildItem(h)) DumpFrom(tree, hChild, nDepth + 1, out);
    }
}

}  // namespace

std::string DumpLabels(const CTreeCtrl& tree) {
    std::string out;
    DumpFrom(tree, tree.GetRootItem(), 0, out);
    return out;
}

std::string ModelXml(TXMLParser& parser) {
    XMLCh* pBuffer = nullptr;
    unsigned nLength = 0;
    if (parser.SaveToBuffer(&pBuffer, &nLength) != XML_OK) return "(no root)";
    // The text is copied out here because the buffer, which the caller of SaveToBuffer must free,
    // goes on the next line.
    std::string text = Utf8ReplacingInvalid(std::u16string_view(pBuffer, nLength));
    delete[] pBuffer;
    const std::size_t nDeclarationEnd = text.find('\n');
    // Drops everything through the first line feed; text without one is returned whole.
    return nDeclarationEnd == std::string::npos ? text : text.substr(nDeclarationEnd + 1);
}

std::string FileXml(const std::u16string& path) {
    const auto release = [](TXMLParser* pParser) { pParser->Release(); };
    // The parser is given back through Release, not delete, on every return; a null pointer skips
    // the deleter.
    const std::unique_ptr<TXMLParser, decltype(release)> pParser(CreateXMLParser(true), release);
    if (!pParser || pParser->LoadFile(path.c_str()) != XML_OK) return "(unreadable)";
    return ModelXml(*pParser);
}

std::string FileBytes(const std::u16string& path) { return ReadFileBytes(path); }

ViewTest::ViewTest() {
    m_pApp = std::make_unique<CViewTestApp>();
    EXPECT_TRUE(m_pApp->InitInstance());
    m_pApp->m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
}

// The application goes before the folder its documents may still hold.
ViewTest::~ViewTest() { m_pApp.reset(); }

CTVelquinDoc* ViewTest::Open(const std::string& xml, const std::string& name) {
    CDocument* pDoc = m_pApp->OpenDocumentFile(m_scratch.MakeFile(name, xml));
    m_pApp->OnIdle(0);
    // The cast passes a null document on as null.
    return dynamic_cast<CTVelquinDoc*>(pDoc);
}

CTVelquinDoc* ViewTest::New() {
    Command(ID_FILE_NEW);
    return Documents().empty() ? nullptr : dynamic_cast<CTVelquinDoc*>(Documents().back());
}

CTVelquinView& ViewTest::View() const {
    auto& main = *dynamic_cast<CMDIFrameWnd*>(m_pApp->m_pMainWnd);
    CMDIChildWnd* pChild = main.MDIGetActive();
    auto* pView = pChild ? dynamic_cast<CTVelquinView*>(pChild->GetActiveView()) : nullptr;
    // Throwing lets the helpers use the reference without a null check.
    if (!pView) throw std::logic_error("no active XML view");
    return *pView;
}

std::vector<CDocument*> ViewTest::Documents() const { return m_pApp->GetDocManager().GetDocuments(); }

BOOL ViewTest::Command(UINT nID) const {
    const BOOL bRan = dynamic_cast<CFrameWnd*>(m_pApp->m_pMainWnd)->ExecuteCommand(nID);
    m_pApp->OnIdle(0);
    return bRan;
}

bool ViewTest::Key(UINT nVirtKey, bool bCtrl, bool bShift) {
    // A window opens with the focus on the view itself; keys reach the tree once the user has
    // clicked into it, as these tests' user has.
    if (CWnd::GetFocus() != Tree().GetEditControl()) Tree().SetFocus();
    // During a label edit the focus stays in the edit, so the Enter of TypeAndConfirm reaches it
    // and not the tree.
    return SendKey(m_platform.keys, CWnd::GetFocus(), nVirtKey, bCtrl, bShift);
}

void ViewTest::TypeAndConfirm(const std::u16string& text) {
    CEdit* pEdit = Tree().GetEditControl();
    ASSERT_NE(pEdit, nullptr) << "no label edit in progress";
    pEdit->SetWindowText(text);
    Key(VK_RETURN);
}

void ViewTest::Mouse(UINT message, CPoint pt, UINT nFlags) { SendMouse(Tree(), message, pt, nFlags); }

void ViewTest::RightDrag(HTREEITEM hFrom, CPoint pt) { SendRightDrag(Tree(), LabelCentre(hFrom), pt); }

// Without the leading colons the name would find this member instead of the free function.
CPoint ViewTest::LabelCentre(HTREEITEM h) const { return ::LabelCentre(Tree(), h); }

// In a row from 32 to 48 this gives y = 34, above the middle at 40.
CPoint ViewTest::UpperHalf(HTREEITEM h) const { return {LabelCentre(h).x, ItemRect(Tree(), h, false).top + 2}; }

CPoint ViewTest::RightOfLabel(HTREEITEM h) const {
    const CRect rc = ItemRect(Tree(), h);
    return {rc.right + 10, (rc.top + rc.bottom) / 2};
}

void ViewTest::Select(HTREEITEM hItem) { Tree().SelectItem(hItem); }

std::u16string ViewTest::PathIn(const std::string& name) const { return m_scratch.PathIn(name); }

std::vector<std::string> ViewTest::TakeMessages() {
    std::vector<std::string> texts = m_platform.messageBox.ShownTexts();
    // With two texts seen and three shown, only the third is returned, and the mark moves to
    // three.
    std::vector<std::string> fresh(texts.begin() + static_cast<std::ptrdiff_t>(m_nMessagesSeen), texts.end());
    m_nMessagesSeen = texts.size();
    return fresh;
}
