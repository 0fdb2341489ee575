/*
 * Runs the application in a real main window and opens documents in it from a temporary folder.
 * StartWindow has to come first, since it creates the window and the frame that the other helpers
 * reach through. Open writes the file and hands its path straight to the application, with no menu
 * or dialog.
 */
#include "tests/gui/editorwindowfixture.h"

#include "app/resource.h"
#include "gui/services/qtconvert.h"
#include "gui/widgets/mdichildwindow.h"
#include "gui/widgets/viewwidget.h"
#include "platform/docview/mdiframe.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void EditorWindowFixture::StartWindow(const std::function<void(PlatformServices&)>& install) {
    ASSERT_TRUE(m_folder.isValid());
    ASSERT_TRUE(m_app.InitInstance());
    m_pWindow = std::make_unique<CMainWindow>();
    ASSERT_TRUE(m_pWindow->AttachFrame(Frame(), IDR_MAINFRAME));
    // The table is read only once the window exists, so install can build a service on it.
    PlatformServices services = GetPlatformServices();
    install(services);
    m_previous = InstallPlatformServices(services);
    m_pWindow->resize(640, 480);
    m_pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
}

void EditorWindowFixture::TearDown() {
    m_pWindow.reset();
    InstallPlatformServices(m_previous);
}

CMDIFrameWnd* EditorWindowFixture::Frame() const { return dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd); }

QString EditorWindowFixture::Write(const QString& name, const QByteArray& content) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    // A fatal assertion cannot be used in a function that returns a value. The file is closed on
    // return, before Open has it read.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

void EditorWindowFixture::Open(const QString& name, const QByteArray& content) {
    ASSERT_NE(m_app.OpenDocumentFile(ToU16String(Write(name, content))), nullptr);
    Settle();
}

CTreeWidget* EditorWindowFixture::TreeWidget() const {
    return m_pWindow->SubWindowOf(Frame()->MDIGetActive())->GetViewWidget()->GetTreeWidget();
}
