/*
 * Checks image lists from adding bitmaps to drawing the result, with pictures small enough to
 * compare as text. A bitmap is cut into images of the list's size, and the mask colour given to
 * Add marks the pixels that are left out when drawing. Icons extracted from a list are separate
 * objects that the caller must destroy. The last test puts measuring, icon drawing, text and
 * masking together into one drag picture.
 */
#include "platform/draw/imagelist.h"
#include "platform/core/wnd.h"
#include "platform/draw/dc.h"
#include "platform/draw/icon.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A 2 x 2 bitmap per image: image 0 is blue with a white top-left pixel, image 1 green with a white
// bottom-right pixel.
void MakeTwoImages(CBitmap& bitmap) {
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 4, 2));
    for (int x = 0; x < 4; ++x) {
        // Columns 0 and 1 belong to image 0, columns 2 and 3 to image 1.
        for (int y = 0; y < 2; ++y) bitmap.SetPixel(x, y, x < 2 ? kBlue : kGreen);
    }
    bitmap.SetPixel(0, 0, kWhite);
    bitmap.SetPixel(3, 1, kWhite);
}

// The pixels of a bitmap as text: 'w' white, 'k' black, 'b' blue, 'g' green, 'r' red.
std::string Pixels(const CBitmap& bitmap) {
    std::string text;
    for (int y = 0; y < bitmap.GetSize().cy; ++y) {
        for (int x = 0; x < bitmap.GetSize().cx; ++x) {
            const COLORREF c = bitmap.GetPixel(x, y);
            // Any colour not listed also becomes 'r', so the text is exact only for pictures made
            // of these five colours.
            text.push_back(c == kWhite ? 'w' : c == kBlack ? 'k' : c == kBlue ? 'b' : c == kGreen ? 'g' : 'r');
        }
        text.push_back('/');
    }
    return text;
}

struct CanvasFixture : ::testing::Test {
    CFakePlatform platform;
    CDC dc;
    CBitmap canvas;
    void SetUp() override {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(canvas.CreateCompatibleBitmap(&dc, 4, 3));
        dc.SelectObject(&canvas);
        CRect all(0, 0, 4, 3);
        // Red occurs in neither source image, so a red pixel after drawing is one that was left
        // untouched.
        canvas.FillSolidRect(all, RGB(255, 0, 0));
    }
};

TEST_F(CanvasFixture, MaskColourMakesWhiteTransparent) {
    CBitmap source;
    MakeTwoImages(source);
    CImageList masked;
    ASSERT_TRUE(masked.Create(2, 2, ILC_MASK | ILC_COLOR32, 0, 1));
    // Add returns the index of the first image it added: 0 for the first two images, then 2 for
    // the next pair.
    EXPECT_EQ(masked.Add(&source, kWhite), 0);
    EXPECT_EQ(masked.GetImageCount(), 2) << "a bitmap twice as wide as an image gives two images";
    EXPECT_EQ(masked.Add(&source, kWhite), 2);

    // Image 0 leaves its white corner at (0, 0) red. Image 1 goes to (2, 1), so its white corner
    // falls on (3, 2) and that pixel stays red too.
    EXPECT_TRUE(masked.Draw(&dc, 0, POINT{0, 0}, ILD_NORMAL));
    EXPECT_TRUE(masked.Draw(&dc, 1, POINT{2, 1}, ILD_TRANSPARENT));
    EXPECT_EQ(Pixels(canvas), "rbrr/bbgg/rrgr/");

    CImageList plain;
    ASSERT_TRUE(plain.Create(2, 2, ILC_COLOR32, 0, 1));
    EXPECT_EQ(plain.Add(&source, kWhite), 0);
    // The same white corner now lands on (2, 0) as a white pixel, and the lower row covers the
    // green drawn before.
    EXPECT_TRUE(plain.Draw(&dc, 0, POINT{2, 0}, ILD_NORMAL));
    EXPECT_EQ(Pixels(canvas), "rbwb/bbbb/rrgr/") << "without ILC_MASK white is drawn";
}

TEST_F(CanvasFixture, IconsAreExtractedDrawnScaledAndFreedOnce) {
    CBitmap source;
    MakeTwoImages(source);
    CImageList list;
    ASSERT_TRUE(list.Create(2, 2, ILC_MASK, 0, 1));
    list.Add(&source, kWhite);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list.GetSafeHandle(), &cx, &cy));
    EXPECT_EQ(cx, 2);
    EXPECT_EQ(cy, 2);
    IMAGEINFO info;
    // The rectangle is that of the image itself, starting at 0,0; it is not image 1's place in the
    // bitmap that was added.
    ASSERT_TRUE(list.GetImageInfo(1, &info));
    EXPECT_EQ(CRect(info.rcImage), CRect(0, 0, 2, 2));

    HICON hIcon = list.ExtractIcon(1);
    ASSERT_NE(hIcon, nullptr);
    // Target row y takes source row y * 2 / 3, so rows 0 and 1 show the upper row and only row 2
    // the lower one. Columns 2 and 3 there hit the white pixel and stay red.
    EXPECT_TRUE(DrawIconEx(dc.GetSafeHdc(), 0, 0, hIcon, 4, 3, 0, nullptr, DI_NORMAL));
    // Scaled to 4 x 3 by nearest pixel: the white bottom-right quarter stays see-through.
    EXPECT_EQ(Pixels(canvas), "gggg/gggg/ggrr/");
    // DI_IMAGE alone is refused; the image is drawn together with its mask.
    EXPECT_FALSE(DrawIconEx(dc.GetSafeHdc(), 0, 0, hIcon, 0, 0, 0, nullptr, DI_IMAGE));
    EXPECT_FALSE(DrawIconEx(nullptr, 0, 0, hIcon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_TRUE(DestroyIcon(hIcon));
    // The handle is no longer known after the first call, so a second destroy reports failure and
    // frees nothing twice.
    EXPECT_FALSE(DestroyIcon(hIcon));
    EXPECT_FALSE(DrawIconEx(dc.GetSafeHdc(), 0, 0, hIcon, 0, 0, 0, nullptr, DI_NORMAL)) << "freed icons are refused";

    EXPECT_EQ(list.ExtractIcon(2), nullptr);
    EXPECT_EQ(list.ExtractIcon(-1), nullptr);
}

TEST(ImageListTest, BadArgumentsAreRefused) {
    CImageList list;
    CBitmap bitmap;
    // Failure is -1 because 0 is a valid index.
    EXPECT_EQ(list.Add(&bitmap, kWhite), -1) << "no list yet";
    EXPECT_FALSE(list.Create(0, 16, ILC_MASK, 0, 1));
    EXPECT_FALSE(list.Create(16, 16, ILC_MASK, -1, 1));
    ASSERT_TRUE(list.Create(16, 16, ILC_MASK, 0, 1));
    // A list that exists has to be deleted before it can be created again.
    EXPECT_FALSE(list.Create(16, 16, ILC_MASK, 0, 1));
    EXPECT_EQ(list.Add(&bitmap, kWhite), -1) << "bitmap not created";
    EXPECT_EQ(list.Add(nullptr, kWhite), -1);
    int cx = 0;
    EXPECT_FALSE(ImageList_GetIconSize(nullptr, &cx, &cx));
    EXPECT_FALSE(list.GetImageInfo(0, nullptr));
    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_EQ(list.GetSafeHandle(), nullptr);
}

// The calls the composite drag image of a multiple selection is made with, end to end: measure on
// the window's DC, draw icons and labels into a memory bitmap on white, and add it with white as
// the mask colour.
TEST(ImageListTest, CompositePictureFromIconsAndLabels) {
    CFakePlatform platform;
    CWnd tree;
    ASSERT_TRUE(tree.CreateEx(0, CRect(0, 0, 200, 100), nullptr, 1234));
    CBitmap iconBitmap;
    // Black all over and masked by white, so every pixel of this icon is opaque.
    ASSERT_TRUE(iconBitmap.CreateCompatibleBitmap(nullptr, 16, 16));  // a black icon
    CImageList normalImages;
    ASSERT_TRUE(normalImages.Create(16, 16, ILC_MASK, 0, 1));
    normalImages.Add(&iconBitmap, kWhite);

    CDC* pWindowDC = tree.GetDC();
    ASSERT_NE(pWindowDC, nullptr);
    CRect rcLabel;
    // Four letters of 8 make the label 32 wide and 16 high.
    pWindowDC->DrawText(u"root", &rcLabel, DT_CALCRECT);
    tree.ReleaseDC(pWindowDC);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(normalImages.GetSafeHandle(), &cx, &cy);
    // The label's 32 plus the icon's 16 give 48 by 16; the picture adds 2 each way and becomes 50
    // by 18.
    const int nWidth = rcLabel.Width() + cx;
    const int nHeight = rcLabel.Height();

    CClientDC clientDC(&tree);
    CDC memoryDC;
    CBitmap picture;
    ASSERT_TRUE(memoryDC.CreateCompatibleDC(&clientDC));
    ASSERT_TRUE(picture.CreateCompatibleBitmap(&clientDC, nWidth + 2, nHeight + 2));
    CBitmap* pOldBitmap = memoryDC.SelectObject(&picture);
    CFont* pOldFont = memoryDC.SelectObject(tree.GetFont());
    CBrush white(kWhite);
    CRect all(0, 0, nWidth + 2, nHeight + 2);
    // The white ground is what Add later turns transparent. Left black, as a new bitmap is, the
    // whole picture would be opaque.
    memoryDC.FillRect(&all, &white);
    memoryDC.SetBkColor(kWhite);
    memoryDC.SetBkMode(TRANSPARENT);
    memoryDC.SetTextColor(kBlack);
    HICON hIcon = normalImages.ExtractIcon(0);
    EXPECT_TRUE(DrawIconEx(memoryDC.GetSafeHdc(), 4, 1, hIcon, 16, 16, 0, nullptr, DI_NORMAL));
    CRect rcText(4 + cx, 1, nWidth, 1 + nHeight - 1);
    memoryDC.DrawText(u"root", &rcText, DT_SINGLELINE | DT_NOPREFIX);
    // The icon's pixels are in the picture by now, so the handle can go.
    DestroyIcon(hIcon);
    // The old font and bitmap go back before the DC is deleted, which leaves the picture free to
    // be read by Add.
    memoryDC.SelectObject(pOldFont);
    memoryDC.SelectObject(pOldBitmap);
    memoryDC.DeleteDC();

    CImageList dragImage;
    ASSERT_TRUE(dragImage.Create(nWidth + 2, nHeight + 2, ILC_MASK, 0, 1));
    // The picture is exactly as wide as one image of this list, so it is added as a single image.
    ASSERT_EQ(dragImage.Add(&picture, kWhite), 0);
    const MaskedImage* pImage = dragImage.GetImage(0);
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->nWidth, 32 + 16 + 2);
    EXPECT_EQ(pImage->nHeight, 16 + 2);
    // The icon was drawn at (4, 1), so this corner still has the white ground.
    EXPECT_TRUE(pImage->IsTransparentAt(0, 0)) << "white background is see-through";
    EXPECT_FALSE(pImage->IsTransparentAt(4, 1)) << "icon";
    EXPECT_EQ(pImage->PixelAt(4, 1), kBlack);
    // The label starts at 4 + 16 = 20 and its first letter's box at 21, so x 23 lies inside the
    // letter.
    EXPECT_FALSE(pImage->IsTransparentAt(4 + 16 + 3, 5)) << "first letter of the label";
}

}  // namespace
