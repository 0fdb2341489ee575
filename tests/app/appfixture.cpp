/*
 * Drives the application the way a user would and reads back what it shows. Start, Command and
 * PressKey each end with the idle step, so a test sees the state after the input has settled.
 * Start has to succeed before anything that goes through Main, which takes the main window as
 * given. Answers to dialogs are scripted on m_platform before the command that asks for them.
 */
#include "tests/app/appfixture.h"

#include "platform/core/pathname.h"
#include "tests/support/treedump.h"
#include "tests/support/utf8.h"

AppTest::AppTest() = default;

// The application goes before the folder its documents may still hold.
AppTest::~AppTest() { m_pApp.reset(); }

void AppTest::Start(std::vector<std::u16string> vecArgs) {
    m_pApp = std::make_unique<CTVelquinApp>();
    m_pApp->SetCommandLine(std::move(vecArgs));
    // A failed assertion leaves only Start; the test body goes on unless it checks for the
    // failure.
    ASSERT_TRUE(m_pApp->InitInstance());
    m_pApp->OnIdle(0);
}

CMainFrame& AppTest::Main() const { return *dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd); }

BOOL AppTest::Command(UINT nID) const {
    const BOOL bRan = Main().ExecuteCommand(nID);
    m_pApp->OnIdle(0);
    return bRan;
}

bool AppTest::IsEnabled(UINT nID) const {
    CCmdUI state(nID);
    state.DoUpdate(&Main(), TRUE);
    return state.m_bEnabled != FALSE;
}

bool AppTest::PressKey(CWnd* pWnd, UINT nVirtKey, std::vector<UINT> vecModifiers) {
    for (UINT nKey : vecModifiers) m_platform.keys.Hold(nKey);
    MSG msg;
    msg.hwnd = pWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = nVirtKey;
    const bool bTaken = DispatchInputMessage(msg);
    PumpPostedMessages();
    m_pApp->OnIdle(0);
    // The modifiers stay down through posted messages and idle work. This releases every held key,
    // including those a test held itself.
    m_platform.keys.ReleaseAll();
    return bTaken;
}

CTVelquinView* AppTest::ActiveView() const {
    CMDIChildWnd* pChild = Main().MDIGetActive();
    return pChild ? dynamic_cast<CTVelquinView*>(pChild->GetActiveView()) : nullptr;
}

CTVelquinDoc* AppTest::ActiveDocument() const { return dynamic_cast<CTVelquinDoc*>(Main().GetActiveDocument()); }

std::string AppTest::ActiveTree() const {
    CTVelquinView* pView = ActiveView();
    return pView ? DumpTree(pView->GetTreeCtrl()) : "(no view)";
}

void AppTest::OpenThroughDialog(const std::u16string& path) {
    m_platform.fileDialog.ChoosePath(path);
    Command(ID_FILE_OPEN);
}

std::u16string AppTest::PathIn(const std::string& name) const { return m_scratch.PathIn(name); }

std::u16string AppTest::MakeFile(const std::string& name, const std::string& content) const {
    return m_scratch.MakeFile(name, content);
}

std::string AppTest::ReadFile(const std::u16string& path) const { return ReadFileBytes(path); }

bool AppTest::Exists(const std::u16string& path) const { return std::filesystem::exists(*NativePath(path)); }

std::string AppTest::ReadXml(const std::u16string& path) const {
    const std::string bytes = ReadFile(path);
    // Opened files are saved in their own encoding (here UTF-8), new documents as UTF-16.
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xFE)
        return bytes;
    std::u16string text;
    // Pairs are little-endian: 3C 00 gives 0x003C, "<". The casts to unsigned char keep bytes from
    // 0x80 up from being sign-extended, and an odd last byte is dropped.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return Utf8ReplacingInvalid(text);
}
