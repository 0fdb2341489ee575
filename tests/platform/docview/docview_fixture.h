// A small application on the document/view framework for the framework's tests: a document, a
// view, a child frame, a main frame with toolbar and status bar, a template and the application
// object, with their resources. Every object logs what it is asked to do into DocViewLog(), and
// each can be made to handle the probe commands (see kProbeFirst) to show the routing order.
#pragma once

#include "platform/core/cmdids.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/document.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"
#include "platform/docview/statusbar.h"
#include "platform/docview/toolbar.h"
#include "platform/docview/view.h"
#include "platform/docview/winapp.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Probe commands: kProbeFirst + mask, handled by every target whose bit is in mask.
constexpr UINT kProbeFirst = 41000;
enum ProbeBit { kProbeView = 1, kProbeDoc = 2, kProbeTemplate = 4, kProbeChild = 8, kProbeMain = 16, kProbeApp = 32 };

std::vector<std::string>& DocViewLog();
void RegisterProbe(CCommandMap& map, ProbeBit bit, const char* pszName);

class CTestDoc : public CDocument {
public:
    CTestDoc();
    void Serialize(CArchive& ar) override;
};

class CTestView : public CView {
public:
    CTestView();
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    // Like the editor's view: notes every Save and Save As that reaches it as a command.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
};

class CTestChildFrame : public CMDIChildWnd {
public:
    CTestChildFrame();
};

class CTestMainFrame : public CMDIFrameWnd {
public:
    CTestMainFrame();
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
};

class CTestTemplate : public CMultiDocTemplate {
public:
    CTestTemplate();
};

class CTestApp : public CWinApp {
public:
    CTestApp();
    BOOL InitInstance() override;
};

// Records every change a frame reports.
class CRecordingFrameHost : public IFrameHost {
public:
    void FrameChanged(CFrameWnd* pFrame, FrameChange change) override { vecChanges.push_back({pFrame, change}); }
    bool Saw(FrameChange change) const;
    std::vector<std::pair<CFrameWnd*, FrameChange>> vecChanges;
};

class DocViewTest : public ::testing::Test {
protected:
    DocViewTest();
    ~DocViewTest() override;

    // Makes the application and runs its start-up; fails the test when it answers FALSE.
    void Start(std::vector<std::u16string> vecArgs = {});
    CTestMainFrame& Main() const;
    // Runs a command as a menu choice would.
    BOOL Command(UINT nID) const;
    CDocument* ActiveDocument() const { return Main().GetActiveDocument(); }
    std::vector<CDocument*> Documents() const { return m_pApp->GetDocManager().GetDocuments(); }
    std::vector<CMDIChildWnd*> Children() const { return Main().GetMDIChildren(); }
    // Writes a file in the test's folder and answers its path.
    std::u16string MakeFile(const std::string& name, const std::string& content = "<a/>") const;
    std::u16string PathIn(const std::string& name) const;
    std::string ReadFile(const std::u16string& path) const;
    // The popup of the menu bar whose text is this, as a DumpMenu text.
    std::string DumpPopup(const std::u16string& text) const;

    CFakePlatform m_platform;
    CRecordingFrameHost m_host;
    std::unique_ptr<CTestApp> m_pApp;
    CScratchFolder m_scratch{"tvq_docview_"};
    const std::filesystem::path& m_folder = m_scratch.Path();
};
