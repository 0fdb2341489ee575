#include "platform/draw/dc.h"
#include "platform/core/services.h"
#include "platform/core/wnd.h"
#include "platform/draw/syscolors.h"
#include "platform/draw/textmetrics.h"
#include "platform/draw/textrenderer.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A memory DC with a white 40 x 20 bitmap selected; the fake platform's metrics are 8 x 16.
struct MemoryDcFixture : ::testing::Test {
    // Declared first, so it is constructed before the DC and the bitmap and destroyed after them.
    CFakePlatform platform;
    CDC dc;
    CBitmap bitmap;
    // What the DC held before the test bitmap; TearDown selects it again.
    CBitmap* pOldBitmap = nullptr;

    void SetUp() override {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 40, 20));
        pOldBitmap = dc.SelectObject(&bitmap);
        // A new bitmap is black, the colour the tests draw text in, so it is painted white first.
        CBrush white(kWhite);
        CRect all(0, 0, 40, 20);
        dc.FillRect(&all, &white);
    }
    void TearDown() override {
        // The bitmap is taken out of the DC before the DC is deleted and before the bitmap member
        // is destroyed.
        dc.SelectObject(pOldBitmap);
        dc.DeleteDC();
    }
    // One character per pixel column group: '#' text colour, '.' white, 'r' red, '?' other.
    std::string Row(int y) const {
        std::string row;
        for (int x = 0; x < 40; ++x) {
            const COLORREF c = bitmap.GetPixel(x, y);
            row.push_back(c == kWhite ? '.' : c == kBlack ? '#' : c == kRed ? 'r' : '?');
        }
        return row;
    }
};

TEST_F(MemoryDcFixture, CalcRectMeasuresWithTheInstalledMetrics) {
    struct Case {
        std::u16string text;
        UINT nFormat;
        LONG nWidth, nHeight;
    };
    const Case cases[] = {
        {u"abc", DT_SINGLELINE | DT_NOPREFIX, 24, 16},
        {u"", DT_SINGLELINE | DT_NOPREFIX, 0, 16},
        {u"a&bc", DT_SINGLELINE, 24, 16},  // the prefix is not drawn
        {u"a&bc", DT_SINGLELINE | DT_NOPREFIX, 32, 16},
        {u"a&&b", DT_SINGLELINE, 24, 16},  // "&&" is one '&'
        {u"ab\ncdef", 0, 32, 32},
        {u"ab\r\ncdef\r", 0, 32, 48},
        {u"ab\ncdef", DT_SINGLELINE, 56, 16},
    };
    for (const Case& c : cases) {
        // Starting away from the origin shows that measuring keeps the left and top edges and sets
        // only the right and bottom ones.
        CRect rc(5, 7, 5, 7);
        EXPECT_EQ(dc.DrawText(c.text, &rc, c.nFormat | DT_CALCRECT), c.nHeight);
        EXPECT_EQ(rc, CRect(5, 7, 5 + c.nWidth, 7 + c.nHeight)) << std::string(c.text.begin(), c.text.end());
    }
    EXPECT_EQ(Row(10), std::string(40, '.')) << "measuring draws nothing";

    const CFixedTextMetrics wide(10, 20);
    PlatformServices services = GetPlatformServices();
    services.pTextMetrics = &wide;
    const PlatformServices previous = InstallPlatformServices(services);
    CRect rc;
    // Three characters of 10 make 30 and the line is 20 high, so measuring asks the metrics
    // installed now and not those present when the DC was made.
    EXPECT_EQ(dc.DrawText(u"abc", &rc, DT_CALCRECT | DT_SINGLELINE), 20);
    EXPECT_EQ(rc.Width(), 30);
    InstallPlatformServices(previous);
}

TEST_F(MemoryDcFixture, TextIsDrawnFromTheTopLeftAndClippedToTheRectangle) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);
    CRect rc(2, 2, 40, 20);
    EXPECT_EQ(dc.DrawText(u"a b", &rc, DT_SINGLELINE | DT_NOPREFIX), 16);
    // Glyph boxes: 'a' covers x 3..8, the blank leaves no mark, 'b' covers x 19..24; rows 3..16.
    EXPECT_EQ(Row(2), std::string(40, '.'));
    // Each character cell is drawn as a box one pixel smaller on every side: the third cell spans
    // x 18..25, so its box spans 19..24.
    EXPECT_EQ(Row(10), "...######..........######...............");
    EXPECT_EQ(Row(16), Row(10));
    EXPECT_EQ(Row(17), std::string(40, '.'));

    CBrush white(kWhite);
    CRect all(0, 0, 40, 20);
    // Transparent text does not erase what is under it, so the earlier letters have to be painted
    // over.
    dc.FillRect(&all, &white);
    // Right and bottom edges are exclusive: of the second letter's columns 19..24 only 19 and 20
    // are left, and nothing from row 8 down.
    CRect clip(2, 2, 21, 8);
    dc.DrawText(u"a b", &clip, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(Row(5), "...######..........##...................");
    EXPECT_EQ(Row(8), std::string(40, '.')) << "clipped at the bottom";

    dc.FillRect(&all, &white);
    // With DT_NOCLIP the same rectangle only gives the starting point, and both letters come out
    // whole.
    dc.DrawText(u"a b", &clip, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    EXPECT_EQ(Row(10), "...######..........######...............");
}

TEST_F(MemoryDcFixture, OpaqueModeFillsTheTextLineWithTheBackgroundColour) {
    EXPECT_EQ(dc.SetBkMode(OPAQUE), OPAQUE);
    // The setters return the previous value, which shows the defaults of a new DC: opaque mode and
    // a white background.
    EXPECT_EQ(dc.SetBkColor(kRed), kWhite);
    dc.SetTextColor(kBlack);
    // Two characters need 16 pixels but the rectangle has 12. Background and letters are both cut
    // there, so the second letter, at x 9..14, keeps only 9..11. Downwards the fill ends with the
    // 16-pixel line, not with the rectangle's 20.
    CRect rc(0, 0, 12, 20);
    dc.DrawText(u"ab", &rc, DT_SINGLELINE);
    EXPECT_EQ(Row(0), "rrrrrrrrrrrr............................");
    EXPECT_EQ(Row(5), "r######rr###............................");
    EXPECT_EQ(Row(16), std::string(40, '.'));
    // A refused mode returns 0 and leaves the current one in force.
    EXPECT_EQ(dc.SetBkMode(42), 0) << "unknown mode refused";
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

TEST_F(MemoryDcFixture, FillRectIsClippedToTheBitmap) {
    CBrush red(kRed);
    // Only x 36..39 and y 0..1 of this rectangle lie on the 40 x 20 bitmap.
    CRect rc(36, -5, 60, 2);
    dc.FillRect(&rc, &red);
    EXPECT_EQ(Row(0), "....................................rrrr");
    EXPECT_EQ(Row(1), Row(0));
    EXPECT_EQ(Row(2), std::string(40, '.'));
    // A null rectangle fills nothing; it does not stand for the whole bitmap, as the white pixel
    // at (0, 0) shows.
    dc.FillRect(nullptr, &red);
    CBrush none;
    dc.FillRect(&rc, &none);
    EXPECT_EQ(bitmap.GetPixel(0, 0), kWhite);
    EXPECT_EQ(bitmap.GetPixel(40, 0), CLR_INVALID);
}

// Records the steps as short texts: "fill l,t,r,b colour" and "text 'line' at x,y clip l,t,r,b".
class RecordingSteps : public IDrawingRecorder {
public:
    std::vector<std::string> steps;
    void FillRect(const RECT& rc, COLORREF color) override {
        steps.push_back("fill " + Rect(rc) + " " + std::to_string(color));
    }
    void TextLine(const RECT& rcClip, POINT ptOrigin, std::u16string_view line, const CFont& /*font*/,
                  COLORREF crText) override {
        steps.push_back("text '" + std::string(line.begin(), line.end()) + "' at " + std::to_string(ptOrigin.x) + "," +
                        std::to_string(ptOrigin.y) + " clip " + Rect(rcClip) + " " + std::to_string(crText));
    }

private:
    static std::string Rect(const RECT& rc) {
        return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
               std::to_string(rc.bottom);
    }
};

TEST_F(MemoryDcFixture, ARecorderTakesTheDrawingInsteadOfTheBitmap) {
    RecordingSteps recorder;
    dc.SetRecorder(&recorder);
    CBrush red(kRed);
    CRect rcFill(1, 2, 300, 4);  // beyond the bitmap: a recorder keeps the whole rectangle
    dc.FillRect(&rcFill, &red);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kRed);
    CRect rcText(5, 6, 9, 50);
    dc.DrawText(u"ab\ncd", &rcText, DT_NOPREFIX);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(u"e", &rcText, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(recorder.steps,
              (std::vector<std::string>{"fill 1,2,300,4 255", "fill 5,6,9,22 255", "text 'ab' at 5,6 clip 5,6,9,50 0",
                                        "fill 5,22,9,38 255", "text 'cd' at 5,22 clip 5,6,9,50 0",
                                        "text 'e' at 5,6 clip -268435456,-268435456,268435456,268435456 0"}));
    EXPECT_EQ(Row(3), std::string(40, '.')) << "the bitmap is untouched";
    EXPECT_EQ(Row(10), std::string(40, '.'));
    dc.SetRecorder(nullptr);
    dc.FillRect(&rcFill, &red);
    EXPECT_EQ(Row(3), "." + std::string(39, 'r'));
}

TEST_F(MemoryDcFixture, TextRendererIsReplaceable) {
    struct RecordingRenderer : ITextRenderer {
        // Mutable because the interface's drawing method is const and still has to record here.
        mutable std::vector<std::string> calls;
        void DrawTextLine(CBitmap& /*bitmap*/, const RECT& rcClip, POINT ptOrigin, std::u16string_view line,
                          const CFont& font, COLORREF crText) const override {
            LOGFONT logFont;
            font.GetLogFont(&logFont);
            calls.push_back(std::string(line.begin(), line.end()) + " at " + std::to_string(ptOrigin.x) + "," +
                            std::to_string(ptOrigin.y) + " clip " + std::to_string(rcClip.right) + "," +
                            std::to_string(rcClip.bottom) + " h" + std::to_string(logFont.lfHeight) +
                            (crText == kRed ? " red" : ""));
        }
    } renderer;
    PlatformServices services = GetPlatformServices();
    services.pTextRenderer = &renderer;
    const PlatformServices previous = InstallPlatformServices(services);

    CFont font;
    LOGFONT logFont;
    logFont.lfHeight = 11;
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    CFont* pOldFont = dc.SelectObject(&font);
    // A DC starts with the default GUI font selected, and SelectObject hands back the font it
    // replaces.
    EXPECT_EQ(pOldFont, GetDefaultGuiFont());
    dc.SetTextColor(kRed);
    CRect rc(1, 2, 100, 100);
    // The renderer is called once per line, with the clip already cut from 100,100 to the bitmap's
    // 40,20. The second line starts at 2 + 16 = 18: line spacing comes from the installed metrics,
    // although the font's height is 11.
    dc.DrawText(u"one\ntwo", &rc, DT_NOPREFIX);
    EXPECT_EQ(renderer.calls,
              (std::vector<std::string>{"one at 1,2 clip 40,20 h11 red", "two at 1,18 clip 40,20 h11 red"}));
    // The local font leaves the DC before it is destroyed.
    EXPECT_EQ(dc.SelectObject(pOldFont), &font);
    InstallPlatformServices(previous);
}

TEST(DcTest, DcsThatDoNotExistDrawNothingAndWindowDcsOnlyMeasure) {
    CFakePlatform platform;
    CDC none;
    CBitmap bitmap;
    CRect rc(0, 0, 10, 10);
    EXPECT_EQ(none.GetSafeHdc(), nullptr);
    EXPECT_EQ(none.SelectObject(&bitmap), nullptr);
    EXPECT_EQ(none.DrawText(u"x", &rc, DT_CALCRECT), 0);
    EXPECT_FALSE(none.DeleteDC());

    CFont font;
    LOGFONT logFont;
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    CWnd wnd;
    EXPECT_EQ(wnd.GetDC(), nullptr) << "no DC before the window exists";
    ASSERT_TRUE(wnd.CreateEx(0, CRect(0, 0, 100, 50), nullptr, 1));
    EXPECT_EQ(wnd.GetFont(), GetDefaultGuiFont());
    wnd.SetFont(&font, FALSE);

    CDC* pDC = wnd.GetDC();
    ASSERT_NE(pDC, nullptr);
    // A window's DC comes with the window's font already selected, so labels are measured in the
    // font the window uses. It has no bitmap behind it.
    EXPECT_EQ(pDC->GetCurrentFont(), &font);
    EXPECT_EQ(pDC->GetCurrentBitmap(), nullptr);
    CRect measured;
    EXPECT_EQ(pDC->DrawText(u"Attributes", &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX), 16);
    EXPECT_EQ(measured.Width(), 80);
    // The line height is returned as usual, so callers that add up heights work the same on a
    // window DC.
    EXPECT_EQ(pDC->DrawText(u"Attributes", &measured, DT_SINGLELINE), 16) << "drawing on a window DC reaches no pixels";
    // ReleaseDC accepts a DC from GetDC once; the second call only gets 0.
    EXPECT_EQ(wnd.ReleaseDC(pDC), 1);
    EXPECT_EQ(wnd.ReleaseDC(pDC), 0) << "released already";

    CClientDC clientDC(&wnd);
    EXPECT_NE(clientDC.GetSafeHdc(), nullptr);
    EXPECT_EQ(wnd.ReleaseDC(&clientDC), 0) << "not one GetDC gave out";
    CDC memoryDC;
    EXPECT_TRUE(memoryDC.CreateCompatibleDC(&clientDC));
    // The DC exists by now, and creating it a second time is refused.
    EXPECT_FALSE(memoryDC.CreateCompatibleDC(&clientDC));
}

TEST(BitmapTest, SizesAreCheckedAndNewBitmapsAreBlack) {
    struct Case {
        int nWidth, nHeight;
        bool bCreated;
    };
    const Case cases[] = {
        {1, 1, true}, {0, 5, false}, {5, -1, false}, {CBitmap::kMaxSide + 1, 1, false}, {20000, 20000, false}};
    for (const Case& c : cases) {
        CBitmap bitmap;
        EXPECT_EQ(bitmap.CreateCompatibleBitmap(nullptr, c.nWidth, c.nHeight) != FALSE, c.bCreated)
            << c.nWidth << "x" << c.nHeight;
    }
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 3, 2));
    // A bitmap that exists is not replaced by another create call.
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, 3, 2));
    EXPECT_EQ(bitmap.GetPixels(), std::vector<COLORREF>(6, kBlack));
    // Pixels are stored row by row, so (2, 1) is at 1 * 3 + 2 = 5, the last of six.
    bitmap.SetPixel(2, 1, kRed);
    bitmap.SetPixel(3, 1, kRed);  // outside: ignored
    EXPECT_EQ(bitmap.GetPixels()[5], kRed);
    EXPECT_TRUE(bitmap.DeleteObject());
    EXPECT_EQ(bitmap.GetPixel(0, 0), CLR_INVALID);
}

TEST(SysColorTest, FixedDefaultsUnlessAHostOverrides) {
    CFakePlatform platform;
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), kBlack);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    // An index without a colour gives 0, which is also black, so the result does not tell the two
    // apart.
    EXPECT_EQ(GetSysColor(9999), 0u);

    struct DarkColors : ISysColors {
        COLORREF GetSysColor(int nIndex) const override { return nIndex == COLOR_WINDOW ? RGB(30, 30, 30) : 0; }
    } dark;
    PlatformServices services = GetPlatformServices();
    services.pSysColors = &dark;
    const PlatformServices previous = InstallPlatformServices(services);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(30, 30, 30));
    InstallPlatformServices(previous);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
}

}  // namespace
