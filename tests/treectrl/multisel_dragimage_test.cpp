// The drag image of the selection: none, the control's own picture of a single item, or the
// composite of icon and label rows on a white background that is transparent.
#include "tests/treectrl/multisel_fixture.h"

#include <memory>
#include <string>

namespace {

using MultiSelDragImageTest = MultiSelFixture;

constexpr int kCharWidth = 8;  // the fixed text metrics
constexpr int kLineHeight = 16;
constexpr int kIconWidth = 16;

TEST_F(MultiSelDragImageTest, TheCompositeHasARowOfIconAndLabelPerSelectedItem) {
    Build("A\nCharlie\nB\n");
    Arrange("A [caret selected]\nCharlie [selected]\nB [selected]\n");
    tree.SetItemImage(Item("Charlie"), 1, 1);
    const std::unique_ptr<CImageList> pImage = tree.CreateMultiDragImage();
    ASSERT_NE(pImage, nullptr);
    ASSERT_EQ(pImage->GetImageCount(), 1);

    // W = the widest label plus the icon width; each row H + 2 high.
    const int nWidth = 7 * kCharWidth + kIconWidth;
    EXPECT_EQ(pImage->GetImageWidth(), nWidth + 2);
    EXPECT_EQ(pImage->GetImageHeight(), (kLineHeight + 2) * 3);

    const MaskedImage& image = *pImage->GetImage(0);
    const int nPitch = kLineHeight + 2;
    struct PixelCase {
        const char* pszWhat;
        int x;
        int y;
        bool bTransparent;
        COLORREF color;  // looked at when not transparent
    };
    const PixelCase pixels[] = {
        {"corner", 0, 0, true, 0},
        {"first icon", 4 + 8, 1 + 8, false, kRed},
        {"second icon", 4 + 8, 1 + nPitch + 8, false, kBlue},
        {"left of the icons", 2, 1 + 8, true, 0},
        {"first label", 4 + kIconWidth + 3, 1 + 6, false, RGB(0, 0, 0)},
        {"between first label and edge", nWidth - 4, 1 + 6, true, 0},
        {"third label", 4 + kIconWidth + 3, 1 + 2 * nPitch + 6, false, RGB(0, 0, 0)},
        {"gap between rows", 30, nPitch, true, 0},
    };
    for (const PixelCase& p : pixels) {
        SCOPED_TRACE(p.pszWhat);
        EXPECT_EQ(image.IsTransparentAt(p.x, p.y), p.bTransparent);
        if (!p.bTransparent) {
            EXPECT_EQ(image.PixelAt(p.x, p.y), p.color);
        }
    }
}

TEST_F(MultiSelDragImageTest, FewerThanTwoSelectedItemsNeedNoComposite) {
    Build("A\nCharlie\n");
    Arrange("A [caret]\nCharlie\n");
    EXPECT_EQ(tree.CreateMultiDragImage(), nullptr);

    Arrange("A [caret]\nCharlie [selected]\n");
    const std::unique_ptr<CImageList> pImage = tree.CreateMultiDragImage();
    const std::unique_ptr<CImageList> pOwn(tree.CreateDragImage(Item("Charlie")));
    ASSERT_NE(pImage, nullptr);
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(pImage->GetImageWidth(), pOwn->GetImageWidth());
    EXPECT_EQ(pImage->GetImageHeight(), pOwn->GetImageHeight());
}

TEST_F(MultiSelDragImageTest, WithoutAnImageListOrRoomInABitmapThereIsNoComposite) {
    Build("A\nB\n");
    Arrange("A [caret selected]\nB [selected]\n");
    tree.SetImageList(nullptr, TVSIL_NORMAL);
    EXPECT_EQ(tree.CreateMultiDragImage(), nullptr);

    // Rows of 18 pixels for 2000 items are taller than a bitmap may be.
    tree.SetImageList(&icons, TVSIL_NORMAL);
    for (int i = 0; i < 2000; ++i) tree.InsertItem(u"x");
    tree.SelectAllVisible();
    EXPECT_EQ(tree.CreateMultiDragImage(), nullptr);
}

}  // namespace
