// The editor's application run headless: the real CTVelquinApp with its resources, frames,
// documents and views, on the scripted fakes of the platform's services. Each test gets a folder
// of its own for files.
#pragma once

#include "app/mainfrm.h"
#include "app/velquin.h"
#include "app/velquindoc.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/mdichild.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/scratchfolder.h"
#include "view/velquinview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AppTest : public ::testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    // Makes the application and runs its start-up with these arguments; fails the test when the
    // start-up answers FALSE.
    void Start(std::vector<std::u16string> vecArgs = {});
    CMainFrame& Main() const;
    // Runs a command as a menu choice would (only when its routed state is enabled), then the idle
    // step; answers whether it ran.
    BOOL Command(UINT nID) const;
    // Whether the command is enabled by the routing now.
    bool IsEnabled(UINT nID) const;
    // A key press offered to pWnd's PreTranslateMessage chain and then sent to it, with the
    // modifiers held meanwhile; answers whether a PreTranslateMessage took it.
    bool PressKey(CWnd* pWnd, UINT nVirtKey, std::vector<UINT> vecModifiers = {});

    std::vector<CDocument*> Documents() const { return m_pApp->GetDocManager().GetDocuments(); }
    std::vector<CMDIChildWnd*> Children() const { return Main().GetMDIChildren(); }
    CTVelquinView* ActiveView() const;
    CTVelquinDoc* ActiveDocument() const;
    // The active view's tree as a DumpTree text.
    std::string ActiveTree() const;

    // Opens a file through File Open, the fake dialog choosing the path.
    void OpenThroughDialog(const std::u16string& path);
    // Files in the test's folder.
    std::u16string MakeFile(const std::string& name, const std::string& content) const;
    std::u16string PathIn(const std::string& name) const;
    std::string ReadFile(const std::u16string& path) const;
    bool Exists(const std::u16string& path) const;
    // The file's XML text as UTF-8: decoded when it is UTF-16 after a byte-order mark, else as it is.
    std::string ReadXml(const std::u16string& path) const;

    CFakePlatform m_platform;
    std::unique_ptr<CTVelquinApp> m_pApp;
    CScratchFolder m_scratch{"tvq_app_"};
    const std::filesystem::path& m_folder = m_scratch.Path();
};
