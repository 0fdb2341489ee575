/*
 * Runs an unattended session that ends in a PNG. TakeScreenshotRequest removes the option and its
 * two paths from the arguments, and StartScreenshot chains three single-shot timers: open and
 * expand, open the menu if asked, grab and close. Each stage is a separate turn of the event loop,
 * so windows can be laid out and painted in between. Failures are reported through Fail, which
 * sets exit status 2, while success ends by closing the main window.
 */
#include "gui/widgets/screenshotmode.h"

#include "gui/services/qtconvert.h"
#include "gui/widgets/mainwindow.h"
#include "gui/widgets/mdichildwindow.h"
#include "gui/widgets/treewidget.h"
#include "gui/widgets/viewwidget.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"
#include "platform/docview/winapp.h"
#include "platform/treeview/treectrl.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// How far down the tree is opened: the top item, its groups, their items and one level more.
constexpr int kExpandDepth = 4;
// Time for windows to be shown and painted before the next step.
constexpr int kSettleMs = 400;

// Expands an item before descending into it, so children that appear only on expansion are still
// visited. nDepth counts the levels left to open and ends the recursion at 0.
void ExpandLevels(CTreeCtrl& tree, HTREEITEM hParent, int nDepth) {
    if (nDepth <= 0) return;
    for (HTREEITEM hItem = tree.GetChildItem(hParent); hItem; hItem = tree.GetNextSiblingItem(hItem)) {
        tree.Expand(hItem, TVE_EXPAND);
        ExpandLevels(tree, hItem, nDepth - 1);
    }
}

// QApplication::exit only tells the event loop to end and then returns, so a caller must return by
// itself after this, as the calls below do.
void Fail(const QString& message) {
    std::fprintf(stderr, "tvelquin: screenshot: %s\n", qUtf8Printable(message));
    QApplication::exit(2);
}

// The tree of the active document window, or null.
CTreeWidget* ActiveTreeWidget(const CMainWindow& window) {
    CMDIFrameWnd* pFrame = window.GetFrame();
    CMdiChildWindow* pSubWindow = pFrame ? window.SubWindowOf(pFrame->MDIGetActive()) : nullptr;
    CViewWidget* pViewWidget = pSubWindow ? pSubWindow->GetViewWidget() : nullptr;
    return pViewWidget ? pViewWidget->GetTreeWidget() : nullptr;
}

void OpenAndExpand(CMainWindow& window, const ScreenshotRequest& request) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->OpenDocumentFile(ToU16String(request.xmlPath))) {
        Fail(QStringLiteral("could not open %1").arg(request.xmlPath));
        return;
    }
    // Runs an idle pass directly, since the event loop does not turn again before this function
    // returns.
    pApp->OnIdle(0);
    CMDIFrameWnd* pFrame = window.GetFrame();
    // A missing child window is passed over here, because the tree lookup below then yields null
    // and reports the failure.
    if (CMdiChildWindow* pSubWindow = pFrame ? window.SubWindowOf(pFrame->MDIGetActive()) : nullptr)
        pSubWindow->showMaximized();
    CTreeWidget* pTreeWidget = ActiveTreeWidget(window);
    CTreeCtrl* pTree = pTreeWidget ? pTreeWidget->GetTree() : nullptr;
    if (!pTree) {
        Fail(QStringLiteral("the document window shows no tree"));
        return;
    }
    ExpandLevels(*pTree, nullptr, kExpandDepth);
    // Selects the first child of the root, or the root itself when it has no children; an empty
    // tree keeps its selection untouched.
    if (HTREEITEM hRoot = pTree->GetRootItem()) {
        HTREEITEM hFirst = pTree->GetChildItem(hRoot);
        pTree->SelectItem(hFirst ? hFirst : hRoot);
    }
    pTree->SetFocus();
    // The tree was driven directly and not by widget input, so posted messages, scroll bars and
    // the label editor have to be caught up by hand. The command state comes last, when selection
    // and focus are settled.
    pTreeWidget->AfterEngineInput();
    window.RefreshCommandState();
}

void OpenFirstMenu(CMainWindow& window) {
    const QList<QAction*> actions = window.menuBar()->actions();
    // An empty menu bar or a first entry without a popup is no failure: the picture is then taken
    // without a menu.
    if (actions.isEmpty() || !actions.front()->menu()) return;
    // Opens the popup without waiting for it to close, so the timer that takes the picture can
    // still fire.
    window.menuBar()->setActiveAction(actions.front());
}

// The main window and any popup over it, as they are on the screen.
QPixmap GrabScreenArea(CMainWindow& window) {
    // A popup is a top-level window of its own and may reach beyond the main window's frame, so
    // the area grows to the union of both.
    QRect rcArea = window.frameGeometry();
    for (QWidget* pTop : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(pTop) && pTop->isVisible()) rcArea = rcArea.united(pTop->frameGeometry());
    }
    QScreen* pScreen = window.screen();
    // Without a screen the widget renders itself, which leaves out its frame and any popup.
    if (!pScreen) return window.grab();
    return pScreen->grabWindow(0, rcArea.x(), rcArea.y(), rcArea.width(), rcArea.height());
}

void WriteAndQuit(CMainWindow& window, const ScreenshotRequest& request) {
    const QPixmap picture = GrabScreenArea(window);
    if (picture.isNull() || !picture.save(request.pngPath, "PNG")) {
        Fail(QStringLiteral("could not write %1").arg(request.pngPath));
        return;
    }
    for (QWidget* pTop : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(pTop) && pTop->isVisible()) pTop->close();
    }
    std::printf("tvelquin: screenshot written to %s\n", qUtf8Printable(request.pngPath));
    std::fflush(stdout);
    // The ordinary end: the main frame closes its documents (none is modified) and the program.
    window.close();
}

}  // namespace

// Only the first occurrence is taken, and vecArgs changes only when a request is returned. For
// {a.xml, --screenshot, in.xml, out.png} the match is at i = 1, elements 1 to 3 are erased and
// a.xml remains.
std::optional<ScreenshotRequest> TakeScreenshotRequest(std::vector<QString>& vecArgs, bool* pbMalformed) {
    *pbMalformed = false;
    for (std::size_t i = 0; i < vecArgs.size(); ++i) {
        const bool bPlain = vecArgs[i] == QLatin1String("--screenshot");
        const bool bMenu = vecArgs[i] == QLatin1String("--screenshot-menu");
        if (!bPlain && !bMenu) continue;
        // i + 2 is the index of the second path: an option at 0 in a list of two gives 2 >= 2,
        // which is malformed.
        if (i + 2 >= vecArgs.size()) {
            *pbMalformed = true;
            return std::nullopt;
        }
        // The paths are copied before the erase below destroys their elements.
        ScreenshotRequest request{vecArgs[i + 1], vecArgs[i + 2], bMenu};
        vecArgs.erase(vecArgs.begin() + static_cast<std::ptrdiff_t>(i),
                      vecArgs.begin() + static_cast<std::ptrdiff_t>(i) + 3);
        return request;
    }
    return std::nullopt;
}

void StartScreenshot(CMainWindow& window, const ScreenshotRequest& request) {
    // The request is captured by value because the timers fire after this function has returned.
    // The window is only referenced, but as the timers' context object it cancels a pending call
    // when it is destroyed.
    QTimer::singleShot(kSettleMs, &window, [&window, request] {
        OpenAndExpand(window, request);
        QTimer::singleShot(kSettleMs, &window, [&window, request] {
            if (request.bOpenMenu) OpenFirstMenu(window);
            QTimer::singleShot(kSettleMs, &window, [&window, request] { WriteAndQuit(window, request); });
        });
    });
}
