// Keys typed into a document window while it is busy (its document opening, its tree filling):
// they are held, in order and with their modifiers, and take effect once the window is free;
// Escape is not held and cancels at once.
#include "gui/services/idlescheduler.h"
#include "gui/services/qtclipboard.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtkeystate.h"
#include "gui/widgets/busypanel.h"
#include "gui/widgets/mdichildwindow.h"
#include "gui/widgets/treewidget.h"
#include "platform/docview/mdiframe.h"
#include "platform/treeview/treectrl.h"
#include "tests/gui/editorwindowfixture.h"
#include "tests/support/fakelongwork.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

class BusyKeysTest : public EditorWindowFixture {
protected:
    void SetUp() override {
        StartWindow([this](PlatformServices& services) {
            services.pKeyState = &m_keys;
            services.pClipboard = &m_clipboard;
        });
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    // Opens content through the long work of the test; the window shows its busy panel.
    CMdiChildWindow* OpenBusy(const QByteArray& content) {
        const QString path = Write(QStringLiteral("busy.xml"), content);
        EXPECT_NE(m_app.OpenDocumentFile(ToU16String(path)), nullptr);
        Settle();
        CMdiChildWindow* pSubWindow = m_pWindow->SubWindowOf(Frame()->MDIGetActive());
        EXPECT_NE(pSubWindow, nullptr);
        return pSubWindow;
    }

    // Keys as the window system sends them: to the focus of the main window, shortcuts first.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_pWindow->windowHandle(), key, modifiers);
        Settle();
    }

    std::string Caret() const {
        const CTreeCtrl& tree = *TreeWidget()->GetTree();
        return ToQString(tree.GetItemText(tree.GetSelectedItem())).toStdString();
    }

    CIdleScheduler& Idle() const { return m_pWindow->GetIdleScheduler(); }

    CQtKeyState m_keys;
    CQtClipboard m_clipboard;
    CFakeLongWork m_work;
};

TEST_F(BusyKeysTest, KeysTypedWhileOpeningAndFillingTakeEffectInOrderOnceTheWindowIsFree) {
    CMdiChildWindow* pSubWindow = OpenBusy("<r><a/><b/></r>");
    ASSERT_NE(pSubWindow, nullptr);
    ASSERT_TRUE(pSubWindow->GetBusyPanel()->isVisible());
    Type(Qt::Key_Right);
    Type(Qt::Key_Down);
    Type(Qt::Key_Down);
    // The parse ends; the tree fills in slices, the window still busy.
    m_work.EndWork();
    Idle().RunIdleNow();
    ASSERT_TRUE(pSubWindow->GetBusyPanel()->isVisible());
    Type(Qt::Key_Right);
    Type(Qt::Key_Down);
    Type(Qt::Key_Down);
    Type(Qt::Key_C, Qt::ControlModifier);
    Type(Qt::Key_Up);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    m_work.RunAll();
    Idle().RunIdleNow();
    Settle();
    ASSERT_FALSE(pSubWindow->GetBusyPanel()->isVisible());
    // Right opens the document element, Down and Down go to its group of child nodes, Right opens
    // it, Down and Down go to its second child, the copy is made with Control held, then Up goes
    // back to the first child.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("<b/>"));
    EXPECT_EQ(Caret(), "a");

    // Free again, keys act at once.
    Type(Qt::Key_Up);
    EXPECT_EQ(Caret(), "Child Nodes ...");
}

TEST_F(BusyKeysTest, EscapeWhileBusyIsNotHeldButCancelsAtOnce) {
    CMdiChildWindow* pSubWindow = OpenBusy("<r><a/></r>");
    ASSERT_NE(pSubWindow, nullptr);
    ASSERT_TRUE(pSubWindow->GetBusyPanel()->isVisible());
    Type(Qt::Key_Down);
    Type(Qt::Key_Escape);
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
}

}  // namespace
