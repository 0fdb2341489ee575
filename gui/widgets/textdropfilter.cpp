/*
 * Makes a tree's items accept dropped text by filtering the events of the tree widget's viewport.
 * Enter and move events are answered by Accepts, and Drop asks Accepts again before it hands the
 * text and the item under the pointer to the tree control. These three event types end here,
 * whether accepted or refused; others go to the base class.
 */
#include "gui/widgets/textdropfilter.h"

#include "gui/services/qtconvert.h"
#include "gui/widgets/treewidget.h"
#include "platform/treeview/treectrl.h"

#include <QDropEvent>
#include <QMimeData>

namespace {

constexpr char kXmlFormat[] = "application/xml";

QString DroppedText(const QMimeData& data) {
    // Plain text wins when both formats are present; XML data alone is read as UTF-8.
    return data.hasText() ? data.text() : QString::fromUtf8(data.data(kXmlFormat));
}

}  // namespace

CTextDropFilter::CTextDropFilter(CTreeWidget* pTreeWidget) : QObject(pTreeWidget), m_pTreeWidget(pTreeWidget) {
    pTreeWidget->viewport()->setAcceptDrops(true);
    pTreeWidget->viewport()->installEventFilter(this);
}

bool CTextDropFilter::eventFilter(QObject* pWatched, QEvent* pEvent) {
    switch (pEvent->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves
            // both.
            auto* pDrag = static_cast<QDropEvent*>(pEvent);
            if (Accepts(*pDrag)) {
                pDrag->acceptProposedAction();
            } else {
                pDrag->ignore();
            }
            return true;
        }
        case QEvent::Drop:
            Drop(*static_cast<QDropEvent*>(pEvent));
            return true;
        default:
            return QObject::eventFilter(pWatched, pEvent);
    }
}

bool CTextDropFilter::Accepts(const QDropEvent& event) const {
    const QMimeData* pData = event.mimeData();
    const CTreeCtrl* pTree = m_pTreeWidget->GetTree();
    if (!pData || !pTree || pData->hasUrls() || !(pData->hasText() || pData->hasFormat(kXmlFormat))) return false;
    return pTree->HitTest(ToPoint(event.position().toPoint())) != nullptr;
}

void CTextDropFilter::Drop(QDropEvent& event) {
    if (!Accepts(event)) {
        event.ignore();
        return;
    }
    // Neither pointer needs a test here: Accepts has just found a tree, and an item at this same
    // position.
    CTreeCtrl* pTree = m_pTreeWidget->GetTree();
    const HTREEITEM hItem = pTree->HitTest(ToPoint(event.position().toPoint()));
    const std::u16string text = DroppedText(*event.mimeData()).toStdU16String();
    event.acceptProposedAction();
    // The paste may show a message box; the drop has been answered first.
    pTree->OnDropText(hItem, text);
    // OnDropText bypassed the widget's own input handlers, so their follow-up is done here.
    m_pTreeWidget->AfterEngineInput();
}
