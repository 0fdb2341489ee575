/*
 * Follows a drag picture through its life: begin, enter a window, move, leave, end. The drag state
 * is shared by the whole program and not held by an image list, so a second BeginDrag is refused
 * until EndDrag, and each test that starts a drag must end it. The fake platform records the calls
 * that reach it, and the tests compare that record to see both the order and that refused
 * operations were not passed on.
 */
#include "platform/draw/dragimage.h"
#include "platform/core/wnd.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/imagelist.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An image list of one 20 x 10 image, as a drag picture is.
std::unique_ptr<CImageList> MakeDragPicture() {
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, 20, 10);
    auto pList = std::make_unique<CImageList>();
    pList->Create(20, 10, ILC_MASK, 0, 1);
    // The bitmap is new and therefore black; with white as the mask colour no pixel of the picture
    // is transparent.
    pList->Add(&bitmap, RGB(255, 255, 255));
    return pList;
}

struct DragImageFixture : ::testing::Test {
    CFakePlatform platform;
    CWnd tree;
    void SetUp() override { ASSERT_TRUE(tree.CreateEx(0, CRect(0, 0, 200, 100), nullptr, 1234)); }
};

TEST_F(DragImageFixture, DragSequenceOfATreeDragIsReportedInOrder) {
    std::unique_ptr<CImageList> pImage = MakeDragPicture();
    // The order a drag's start uses: show and cursor image come before BeginDrag, so they find no
    // drag in progress and change nothing.
    EXPECT_FALSE(CImageList::DragShowNolock(TRUE));
    EXPECT_FALSE(pImage->SetDragCursorImage(0, CPoint(0, 0)));
    EXPECT_TRUE(pImage->BeginDrag(0, CPoint(0, 0)));
    EXPECT_FALSE(GetDragImageState().bVisible) << "hidden until it enters a window";
    EXPECT_TRUE(CImageList::DragEnter(&tree, CPoint(5, 6)));
    EXPECT_TRUE(CImageList::DragMove(CPoint(7, 8)));

    // The position is that of the last move, not of the enter, and the window entered is
    // remembered as the one the picture is over.
    const DragImageState& state = GetDragImageState();
    EXPECT_TRUE(state.bDragging);
    EXPECT_TRUE(state.bVisible);
    EXPECT_EQ(state.pWndLock, &tree);
    EXPECT_EQ(state.ptPosition.x, 7);
    EXPECT_EQ(state.image.nWidth, 20);

    // The tree repaints with the picture off the screen, then shows it again.
    EXPECT_TRUE(CImageList::DragLeave(&tree));
    EXPECT_TRUE(CImageList::DragEnter(&tree, CPoint(9, 9)));
    EXPECT_TRUE(CImageList::DragLeave(&tree));
    CImageList::EndDrag();
    EXPECT_FALSE(GetDragImageState().bDragging);

    // The two calls refused before BeginDrag left no entry.
    EXPECT_EQ(platform.dragImage.Calls(),
              (std::vector<std::string>{"begin 20x10 hot (0,0)", "enter (5,6)", "move (7,8)", "leave", "enter (9,9)",
                                        "leave", "end"}));
    // One window for each enter and each leave, two of both; begin, move and end add none.
    EXPECT_EQ(platform.dragImage.Windows(), (std::vector<CWnd*>{&tree, &tree, &tree, &tree}));
}

TEST_F(DragImageFixture, OneDragImageAtATime) {
    std::unique_ptr<CImageList> pFirst = MakeDragPicture();
    std::unique_ptr<CImageList> pSecond = MakeDragPicture();
    ASSERT_TRUE(pFirst->BeginDrag(0, CPoint(3, 4)));
    EXPECT_FALSE(pSecond->BeginDrag(0, CPoint(0, 0)));
    // The list that owns the running drag is refused too, and the hot spot checked next is still
    // the one from the first call.
    EXPECT_FALSE(pFirst->BeginDrag(0, CPoint(0, 0)));
    EXPECT_EQ(GetDragImageState().ptHotSpot.x, 3);

    // The picture is the layer's own copy: the list may go while the drag goes on.
    pFirst.reset();
    EXPECT_TRUE(CImageList::DragEnter(&tree, CPoint(1, 1)));
    EXPECT_EQ(GetDragImageState().image.nHeight, 10);
    CImageList::EndDrag();
    EXPECT_TRUE(pSecond->BeginDrag(0, CPoint(0, 0))) << "free again after EndDrag";
    CImageList::EndDrag();
}

TEST_F(DragImageFixture, OperationsOutsideADragChangeNothing) {
    std::unique_ptr<CImageList> pImage = MakeDragPicture();
    EXPECT_FALSE(CImageList::DragEnter(&tree, CPoint(1, 1)));
    EXPECT_FALSE(CImageList::DragMove(CPoint(1, 1)));
    EXPECT_FALSE(CImageList::DragLeave(&tree));
    // Ending a drag that never began is harmless and is not reported, as the empty record below
    // confirms.
    CImageList::EndDrag();
    EXPECT_FALSE(pImage->BeginDrag(1, CPoint(0, 0))) << "no image 1";
    EXPECT_TRUE(platform.dragImage.Calls().empty());

    ASSERT_TRUE(pImage->BeginDrag(0, CPoint(0, 0)));
    CImageList::DragEnter(&tree, CPoint(1, 1));
    // This window was never entered, so leaving it must not take the picture away from the tree.
    CWnd other;
    EXPECT_FALSE(CImageList::DragLeave(&other)) << "only the window it is over can be left";
    EXPECT_TRUE(CImageList::DragShowNolock(FALSE));
    EXPECT_TRUE(pImage->SetDragCursorImage(0, CPoint(2, 1)));
    // A wrong image index is refused without ending the drag.
    EXPECT_FALSE(pImage->SetDragCursorImage(3, CPoint(2, 1)));
    CImageList::EndDrag();
    // The refused DragLeave and the refused cursor image are absent from the record.
    EXPECT_EQ(platform.dragImage.Calls(), (std::vector<std::string>{"begin 20x10 hot (0,0)", "enter (1,1)", "show off",
                                                                    "cursor image 20x10 hot (2,1)", "end"}));
}

}  // namespace
