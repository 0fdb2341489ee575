// The pictures drawn over the tree: the drag image and the rubber band with its input loop.
#include "tests/gui/guitestsupport.h"

#include "gui/services/qtconvert.h"
#include "platform/core/recttracker.h"
#include "platform/draw/dragimage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

using OverlaysTest = TreeWidgetFixture;

// Builds an image of one colour with an entry for each pixel in both vectors. The zeros in
// vecTransparent leave every pixel opaque.
MaskedImage SolidImage(int nWidth, int nHeight, COLORREF color) {
    MaskedImage image;
    image.nWidth = nWidth;
    image.nHeight = nHeight;
    image.vecPixels.assign(static_cast<std::size_t>(nWidth * nHeight), color);
    image.vecTransparent.assign(static_cast<std::size_t>(nWidth * nHeight), 0);
    return image;
}

TEST_F(OverlaysTest, DragImageFollowsTheDragOverTheLockedWindow) {
    // The point {2, 3} is the spot inside the image that stays under the drag position. The
    // overlay's corner is therefore the position less that spot: (40, 50) gives (38, 47).
    ASSERT_TRUE(DragImageBegin(SolidImage(20, 10, RGB(0, 0, 255)), POINT{2, 3}));
    ASSERT_TRUE(DragImageEnter(&tree, POINT{40, 50}));
    const CDragImageOverlay* pOverlay = services->DragImage().GetOverlay();
    ASSERT_NE(pOverlay, nullptr);
    EXPECT_EQ(pOverlay->parentWidget(), pWidget->viewport());
    EXPECT_TRUE(pOverlay->isVisible());
    EXPECT_EQ(pOverlay->geometry(), QRect(38, 47, 20, 10));

    DragImageMove(POINT{60, 70});
    EXPECT_EQ(pOverlay->pos(), QPoint(58, 67));
    // The move has to be painted before the grab. The image now covers x 58 to 77 and y 67 to 76,
    // so (60, 70) lies inside it.
    QCoreApplication::processEvents();
    EXPECT_EQ(Grab().pixel(60, 70), qRgb(0, 0, 255));

    DragImageLeave(&tree);
    // Leaving only hides the overlay, so the pointer is still good here; after DragImageEnd the
    // service has no overlay and the pointer must not be used.
    EXPECT_FALSE(pOverlay->isVisible());
    DragImageEnd();
    EXPECT_EQ(services->DragImage().GetOverlay(), nullptr);
}

// Queues a mouse event for a later event loop instead of delivering it at once. Qt takes ownership
// of the posted event, which is why it is made with new.
void PostMouse(QWidget* pTarget, QEvent::Type type, QPoint pt, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QCoreApplication::postEvent(pTarget, new QMouseEvent(type, QPointF(pt), QPointF(pTarget->mapToGlobal(pt)), button,
                                                         buttons, Qt::NoModifier));
}

// The rubber band reads its run from Qt's input and draws a dotted frame over the tree.
TEST_F(OverlaysTest, RubberBandRunFollowsTheMouseUntilTheRelease) {
    QWidget* pViewport = pWidget->viewport();
    // The whole run is queued beforehand, because TrackRubberBand does not return until the run
    // ends and reads these events from inside its own loop.
    PostMouse(pViewport, QEvent::MouseMove, QPoint(120, 60), Qt::NoButton, Qt::LeftButton);
    PostMouse(pViewport, QEvent::MouseMove, QPoint(150, 90), Qt::NoButton, Qt::LeftButton);
    PostMouse(pViewport, QEvent::MouseButtonRelease, QPoint(150, 90), Qt::LeftButton, Qt::NoButton);
    CRectTracker tracker;
    EXPECT_TRUE(tracker.TrackRubberBand(&tree, CPoint(100, 40), TRUE));
    // The rectangle spans the start point (100, 40) and the last mouse position (150, 90).
    EXPECT_EQ(tracker.m_rect, CRect(100, 40, 150, 90));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    const CBandOverlay* pBand = services->RubberBand().GetOverlay();
    ASSERT_NE(pBand, nullptr);
    EXPECT_FALSE(pBand->isVisible());  // taken away at the end of the run
}

TEST_F(OverlaysTest, RubberBandIsDrawnAndEscapeCancelsTheRun) {
    CQtRubberBandService& band = services->RubberBand();
    band.DrawBand(&tree, CRect(10, 20, 60, 50));
    ASSERT_NE(band.GetOverlay(), nullptr);
    EXPECT_TRUE(band.GetOverlay()->isVisible());
    // CRect holds right and bottom edges while QRect takes a size: 60 - 10 gives the width 50, and
    // 50 - 20 the height 30.
    EXPECT_EQ(band.GetOverlay()->geometry(), QRect(10, 20, 50, 30));
    QCoreApplication::processEvents();
    const QImage image = Grab();
    int nDark = 0;
    // Column 10 is the band's left edge, 30 pixels high. The frame is dotted, so only some of them
    // are black.
    for (int y = 20; y < 50; ++y) nDark += image.pixel(10, y) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(nDark, 5) << "the band's dotted frame shows over the white background";
    EXPECT_EQ(image.pixel(30, 35), qRgb(255, 255, 255)) << "the band's inside is see-through";
    band.EraseBand(&tree, CRect(10, 20, 60, 50));
    EXPECT_FALSE(band.GetOverlay()->isVisible());

    // Delete is queued ahead of Escape, so the single call below must swallow it and go on to the
    // key that ends the run.
    QCoreApplication::postEvent(pWidget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier));
    QCoreApplication::postEvent(pWidget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_EQ(band.NextRubberBandEvent(&tree).kind, RubberBandEvent::Kind::Escape);
    EXPECT_TRUE(tree.log.empty()) << "no key reaches the tree while the band runs";

    PostMouse(pWidget->viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    const RubberBandEvent right = band.NextRubberBandEvent(&tree);
    EXPECT_EQ(right.kind, RubberBandEvent::Kind::RButtonDown);
    // The point comes back in the same viewport coordinates in which the press was posted.
    EXPECT_EQ(right.pt.x, 5);
    EXPECT_EQ(right.pt.y, 5);
}

}  // namespace
