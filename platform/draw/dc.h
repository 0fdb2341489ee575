// Device contexts: CDC draws into the bitmap selected into it (fill rectangles, text, images) and
// measures text with the installed text metrics. A memory DC (CreateCompatibleDC) reaches pixels
// once a CBitmap is selected; a window's DC (CClientDC, CWnd::GetDC) has no pixels of its own in
// the stand-in, because windows are painted by their host from the controls' paint data, so it
// measures but draws nothing.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/gdiobjects.h"

#include <string_view>
#include <vector>

class CWnd;
class CDC;
using HDC = CDC*;

// Background modes for text.
constexpr int TRANSPARENT = 1;  // text is drawn over what is there
constexpr int OPAQUE = 2;       // the text's lines are first filled with the background colour

// DrawText formats. Left and top alignment are what DrawText does; there are no other alignments.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_SINGLELINE = 0x0020;  // line breaks are drawn as ordinary characters
constexpr UINT DT_NOCLIP = 0x0100;      // draw beyond the rectangle (still within the bitmap)
constexpr UINT DT_CALCRECT = 0x0400;    // only measure: extend the rectangle to fit, draw nothing
constexpr UINT DT_NOPREFIX = 0x0800;    // '&' is an ordinary character, not a mnemonic prefix

// Where a DC draws instead of into a bitmap: a recorder takes each fill and each line of text as
// drawing steps, in the DC's coordinates (a printer keeps its pages so, not as pixels).
class IDrawingRecorder {
public:
    virtual ~IDrawingRecorder() = default;
    virtual void FillRect(const RECT& rc, COLORREF color) = 0;
    // One line of text whose top-left corner is at ptOrigin, clipped to rcClip.
    virtual void TextLine(const RECT& rcClip, POINT ptOrigin, std::u16string_view line, const CFont& font,
                          COLORREF crText) = 0;
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // This DC while it exists, else null.
    HDC GetSafeHdc() { return m_bCreated ? this : nullptr; }

    // Makes this a memory DC with no bitmap selected. pDC (may be null) only keeps the usual call
    // shape. Fails when the DC exists already.
    BOOL CreateCompatibleDC(CDC* pDC);
    // Ends the DC; selected objects are left to their owners. FALSE when it did not exist.
    BOOL DeleteDC();

    // Select an object and answer the one selected before, so that it can be put back. The DC
    // starts with no bitmap (null) and with the default GUI font. Selecting a null bitmap leaves the
    // DC without one; a null font selects the default GUI font. A DC that does not exist selects
    // nothing and answers null.
    CBitmap* SelectObject(CBitmap* pBitmap);
    CFont* SelectObject(CFont* pFont);
    CBitmap* GetCurrentBitmap() const { return m_pBitmap; }
    // Sends what the DC draws to pRecorder (not owned) instead of the selected bitmap; null goes
    // back to the bitmap. Measuring stays the same.
    void SetRecorder(IDrawingRecorder* pRecorder) { m_pRecorder = pRecorder; }
    CFont* GetCurrentFont() const { return m_pFont; }

    // Fills the rectangle with the brush's colour, clipped to the bitmap. Null arguments do nothing.
    void FillRect(const RECT* pRect, CBrush* pBrush);

    COLORREF SetBkColor(COLORREF color);  // answers the previous colour
    COLORREF GetBkColor() const { return m_crBk; }
    int SetBkMode(int nBkMode);  // answers the previous mode; 0 (and no change) for an unknown mode
    int GetBkMode() const { return m_nBkMode; }
    COLORREF SetTextColor(COLORREF color);  // answers the previous colour
    COLORREF GetTextColor() const { return m_crText; }

    // Draws text into the rectangle from its top-left corner (or hands it to the recorder), one
    // line per line break unless
    // DT_SINGLELINE, clipped to the rectangle unless DT_NOCLIP. With DT_CALCRECT nothing is drawn
    // and the rectangle's right and bottom are set to fit the text. Unless DT_NOPREFIX, a single '&'
    // is removed and "&&" stands for '&'. Answers the height of the text (an empty text is one line
    // high), or 0 on a null rectangle or a DC that does not exist.
    int DrawText(std::u16string_view text, RECT* pRect, UINT nFormat);
    // Width and height of one line of text.
    CSize GetTextExtent(std::u16string_view text) const;

protected:
    // Makes the DC exist without a bitmap (for window DCs).
    void MarkCreated() { m_bCreated = true; }

private:
    void ResetState();
    // DrawText's lines, handed to the recorder.
    void RecordText(const std::vector<std::u16string_view>& lines, const RECT& rc, UINT nFormat);

    bool m_bCreated = false;
    CBitmap* m_pBitmap = nullptr;
    IDrawingRecorder* m_pRecorder = nullptr;
    CFont* m_pFont = nullptr;
    COLORREF m_crBk = RGB(255, 255, 255);
    int m_nBkMode = OPAQUE;
    COLORREF m_crText = RGB(0, 0, 0);
};

// The DC of a window's client area, for as long as the object lives. It exists when pWnd is a
// created window.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    CWnd* GetWindow() const { return m_pWnd; }

private:
    CWnd* m_pWnd;
};
