#include "tests/view/viewtest_fixture.h"

#include "platform/cmdids.h"
#include "platform/docmanager.h"
#include "platform/doctemplate.h"
#include "platform/mdichild.h"
#include "platform/mdiframe.h"
#include "platform/pathname.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

CViewTestApp::CViewTestApp() {
    GetResources().RegisterString(129, u"\nTVelquin\nTVelquin\n\n\nTDorvane.Document\nTDorvane.Document");
    GetResources().RegisterString(AFX_IDS_APP_TITLE, u"TVelquin");
    MapStandardFileCommands();
}

BOOL CViewTestApp::InitInstance() {
    CWinApp::InitInstance();
    AddDocTemplate(MakeMultiDocTemplate<CTVelquinDoc, CMDIChildWnd, CTVelquinView>(129));
    auto pFrame = std::make_unique<CMDIFrameWnd>();
    if (!pFrame->LoadFrame(128, 0xCF8000)) return FALSE;
    SetMainFrame(std::move(pFrame));
    return TRUE;
}

namespace {

void DumpFrom(const CTreeCtrl& tree, HTREEITEM hFirst, int nDepth, std::string& out) {
    for (HTREEITEM h = hFirst; h; h = tree.GetNextSiblingItem(h)) {
        out.append(static_cast<std::size_t>(2 * nDepth), ' ');
        for (char c : ToUtf8(tree.GetItemText(h))) {
            if (c == '\n') out += "\\n";
            else if (c == '\r') out += "\\r";
            else if (c == '\t') out += "\\t";
            else out += c;
        }
        out += '\n';
        if (const HTREEITEM hChild = tree.GetChildItem(h)) DumpFrom(tree, hChild, nDepth + 1, out);
    }
}

HTREEITEM FindFrom(const CTreeCtrl& tree, HTREEITEM hFirst, const std::string& label) {
    for (HTREEITEM h = hFirst; h; h = tree.GetNextSiblingItem(h)) {
        if (ToUtf8(tree.GetItemText(h)) == label) return h;
        if (const HTREEITEM hChild = tree.GetChildItem(h)) {
            if (const HTREEITEM hFound = FindFrom(tree, hChild, label)) return hFound;
        }
    }
    return nullptr;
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
    if (parser.SaveToBuffer(&pBuffer, &nLength) != 0) return "(no root)";
    std::string text = ToUtf8(std::u16string_view(pBuffer, nLength));
    delete[] pBuffer;
    const std::size_t nDeclarationEnd = text.find('\n');
    return nDeclarationEnd == std::string::npos ? text : text.substr(nDeclarationEnd + 1);
}

std::string FileXml(const std::u16string& path) {
    TXMLParserXerces parser(true);
    if (parser.LoadFile(path.c_str()) != 0) return "(unreadable)";
    return ModelXml(parser);
}

std::string FileBytes(const std::u16string& path) {
    std::ifstream file(*NativePath(path), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void BuildTree(CTreeCtrl& tree, const std::string& text) {
    std::vector<HTREEITEM> vecParents;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t nFirst = line.find_first_not_of(' ');
        if (nFirst == std::string::npos) continue;
        const std::size_t nDepth = nFirst / 2;
        ASSERT_LE(nDepth, vecParents.size()) << line;
        vecParents.resize(nDepth);
        const std::u16string label(line.begin() + static_cast<std::ptrdiff_t>(nFirst), line.end());
        const HTREEITEM h = tree.InsertItem(label, nDepth == 0 ? TVI_ROOT : vecParents.back());
        ASSERT_NE(h, nullptr);
        vecParents.push_back(h);
    }
}

HTREEITEM FindItem(const CTreeCtrl& tree, const std::string& label) {
    return FindFrom(tree, tree.GetRootItem(), label);
}

void ExpandAll(CTreeCtrl& tree) {
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextItem(h, TVGN_NEXTVISIBLE)) tree.Expand(h, TVE_EXPAND);
}

ViewTest::ViewTest() {
    static int s_nFolder = 0;
    m_folder = std::filesystem::temp_directory_path() /
               ("tvq_view_" + std::to_string(::getpid()) + "_" + std::to_string(++s_nFolder));
    std::filesystem::create_directories(m_folder);
    m_pApp = std::make_unique<CViewTestApp>();
    EXPECT_TRUE(m_pApp->InitInstance());
    m_pApp->m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
}

ViewTest::~ViewTest() {
    m_pApp.reset();
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

CTVelquinDoc* ViewTest::Open(const std::string& xml, const std::string& name) {
    std::ofstream(m_folder / name, std::ios::binary) << xml;
    CDocument* pDoc = m_pApp->OpenDocumentFile(PathIn(name));
    m_pApp->OnIdle(0);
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
    if (bCtrl) m_platform.keys.Hold(VK_CONTROL);
    if (bShift) m_platform.keys.Hold(VK_SHIFT);
    // A window opens with the focus on the view itself; keys reach the tree once the user has
    // clicked into it, as these tests' user has.
    if (CWnd::GetFocus() != Tree().GetEditControl()) Tree().SetFocus();
    MSG msg;
    msg.hwnd = CWnd::GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = nVirtKey;
    msg.lParam = 1;
    const bool bConsumed = DispatchInputMessage(msg);
    m_platform.keys.Release(VK_CONTROL);
    m_platform.keys.Release(VK_SHIFT);
    PumpPostedMessages();
    return bConsumed;
}

void ViewTest::TypeAndConfirm(const std::u16string& text) {
    CEdit* pEdit = Tree().GetEditControl();
    ASSERT_NE(pEdit, nullptr) << "no label edit in progress";
    pEdit->SetWindowText(text);
    Key(VK_RETURN);
}

void ViewTest::Mouse(UINT message, CPoint pt, UINT nFlags) {
    POINT ptScreen = pt;
    Tree().ClientToScreen(&ptScreen);
    NoteCursorPos(ptScreen);
    MSG msg;
    msg.hwnd = &Tree();
    msg.message = message;
    msg.wParam = nFlags;
    msg.lParam = MAKELPARAM(pt.x, pt.y);
    msg.pt = ptScreen;
    DispatchInputMessage(msg);
}

void ViewTest::RightDrag(HTREEITEM hFrom, CPoint pt) {
    const CPoint ptStart = LabelCentre(hFrom);
    Mouse(WM_RBUTTONDOWN, ptStart, MK_RBUTTON);
    Mouse(WM_MOUSEMOVE, {ptStart.x + 6, ptStart.y}, MK_RBUTTON);
    Mouse(WM_MOUSEMOVE, pt, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, pt);
    PumpPostedMessages();
}

CPoint ViewTest::LabelCentre(HTREEITEM h) const {
    CRect rc;
    EXPECT_TRUE(Tree().GetItemRect(h, &rc, TRUE));
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

CPoint ViewTest::UpperHalf(HTREEITEM h) const {
    CRect rc;
    EXPECT_TRUE(Tree().GetItemRect(h, &rc, FALSE));
    return {LabelCentre(h).x, rc.top + 2};
}

CPoint ViewTest::RightOfLabel(HTREEITEM h) const {
    CRect rc;
    EXPECT_TRUE(Tree().GetItemRect(h, &rc, TRUE));
    return {rc.right + 10, (rc.top + rc.bottom) / 2};
}

void ViewTest::Select(HTREEITEM hItem) { Tree().SelectItem(hItem); }

std::u16string ViewTest::PathIn(const std::string& name) const {
    std::u16string path;
    for (char c : (m_folder / name).string()) path += static_cast<char16_t>(static_cast<unsigned char>(c));
    return path;
}

std::vector<std::string> ViewTest::TakeMessages() {
    std::vector<std::string> texts = m_platform.messageBox.ShownTexts();
    std::vector<std::string> fresh(texts.begin() + static_cast<std::ptrdiff_t>(m_nMessagesSeen), texts.end());
    m_nMessagesSeen = texts.size();
    return fresh;
}
