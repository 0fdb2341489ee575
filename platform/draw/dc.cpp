/*
 * Holds a device context's drawing state and turns its calls into measurements, recorded steps or
 * pixels. DrawText prepares the lines once, then takes one of three paths: it measures, passes the
 * lines to the recorder, or paints them into the selected bitmap. A recorder takes precedence over
 * a bitmap, for fills as well as text. Selecting, filling and drawing need the DC to exist,
 * whereas colours and the background mode can be set at any time, though creating or deleting the
 * DC puts them back to their defaults.
 */
#include "platform/draw/dc.h"

#include "platform/core/services.h"
#include "platform/core/wnd.h"
#include "platform/draw/textmetrics.h"
#include "platform/draw/textrenderer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Removes mnemonic prefixes: a single '&' disappears and "&&" stands for '&'.
std::u16string StripMnemonicPrefixes(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // An '&' at the very end has nothing to mark and is dropped. Otherwise the character
            // after it is copied unexamined, so "&File" gives "File" and "a&&b" gives "a&b".
            if (i + 1 >= text.size()) break;
            ++i;
        }
        result.push_back(text[i]);
    }
    return result;
}

// Splits at "\r\n", "\n" and "\r"; an empty text is one empty line.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the '\n' of a "\r\n" pair, so that "a\r\nb" gives two lines and not an empty
        // third one between them.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // The rest after the last break is added even when empty: "a\n" gives "a" and "". The result
    // therefore has at least one line.
    lines.push_back(text.substr(start));
    return lines;
}

int WidestLine(const std::vector<std::u16string_view>& lines) {
    int nWidth = 0;
    for (std::u16string_view line : lines) nWidth = std::max(nWidth, GetTextMetrics().TextWidth(line));
    return nWidth;
}

}  // namespace

CDC::CDC() { ResetState(); }

CDC::~CDC() = default;

// Leaves m_bCreated alone; callers that change whether the DC exists set it themselves.
void CDC::ResetState() {
    m_pBitmap = nullptr;
    m_pRecorder = nullptr;
    m_pFont = GetDefaultGuiFont();
    m_crBk = RGB(255, 255, 255);
    m_nBkMode = OPAQUE;
    m_crText = RGB(0, 0, 0);
}

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/) {
    if (m_bCreated) return FALSE;
    ResetState();
    m_bCreated = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_bCreated) return FALSE;
    ResetState();
    m_bCreated = false;
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    if (!m_bCreated) return nullptr;
    CBitmap* pOld = m_pBitmap;
    m_pBitmap = pBitmap;
    return pOld;
}

CFont* CDC::SelectObject(CFont* pFont) {
    if (!m_bCreated) return nullptr;
    CFont* pOld = m_pFont;
    // Null is replaced here because the text paths dereference m_pFont without a check.
    m_pFont = pFont ? pFont : GetDefaultGuiFont();
    return pOld;
}

void CDC::FillRect(const RECT* pRect, CBrush* pBrush) {
    if (!m_bCreated || !pRect || !pBrush || !pBrush->IsCreated()) return;
    // The recorder receives the rectangle unclipped; only the bitmap path cuts it to the bitmap's
    // area.
    if (m_pRecorder) {
        m_pRecorder->FillRect(*pRect, pBrush->GetColor());
    } else if (m_pBitmap) {
        m_pBitmap->FillSolidRect(*pRect, pBrush->GetColor());
    }
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF old = m_crBk;
    m_crBk = color;
    return old;
}

int CDC::SetBkMode(int nBkMode) {
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE) return 0;
    const int nOld = m_nBkMode;
    m_nBkMode = nBkMode;
    return nOld;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF old = m_crText;
    m_crText = color;
    return old;
}

CSize CDC::GetTextExtent(std::u16string_view text) const {
    return {GetTextMetrics().TextWidth(text), GetTextMetrics().LineHeight()};
}

int CDC::DrawText(std::u16string_view text, RECT* pRect, UINT nFormat) {
    if (!m_bCreated || !pRect) return 0;
    // This string owns the characters that the views in lines point into, so it must stay alive
    // and unchanged until the last line is drawn.
    const std::u16string visible = (nFormat & DT_NOPREFIX) ? std::u16string(text) : StripMnemonicPrefixes(text);
    const std::vector<std::u16string_view> lines =
        (nFormat & DT_SINGLELINE) ? std::vector<std::u16string_view>{visible} : SplitLines(visible);
    const int nLineHeight = GetTextMetrics().LineHeight();
    const int nHeight = nLineHeight * static_cast<int>(lines.size());
    // Comes before any look at the recorder or bitmap, so a window's DC can measure too. With 8 by
    // 16 fixed metrics, "ab\ncde" sets right to left + 24 and bottom to top + 32.
    if (nFormat & DT_CALCRECT) {
        pRect->right = pRect->left + WidestLine(lines);
        pRect->bottom = pRect->top + nHeight;
        return nHeight;
    }
    if (m_pRecorder) {
        RecordText(lines, *pRect, nFormat);
        return nHeight;
    }
    if (!m_pBitmap || !m_pBitmap->IsCreated()) return nHeight;
    const CSize size = m_pBitmap->GetSize();
    // DT_NOCLIP widens the clip to the whole bitmap and no further, because the renderer expects a
    // clip that lies within it. The text still starts at pRect's corner.
    const CRect rcClip =
        ClipToBitmap(*m_pBitmap, (nFormat & DT_NOCLIP) ? CRect(0, 0, size.cx, size.cy) : CRect(*pRect));
    const ITextRenderer& renderer =
        ServiceOrHeadless<const ITextRenderer, CGlyphBoxRenderer>(GetPlatformServices().pTextRenderer);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const POINT ptOrigin{pRect->left, pRect->top + nLineHeight * static_cast<LONG>(i)};
        if (m_nBkMode == OPAQUE) {
            // The background covers just the measured width of this line, not the full rectangle,
            // so a shorter line leaves the pixels to its right untouched.
            CRect rcLine(ptOrigin.x, ptOrigin.y, ptOrigin.x + GetTextMetrics().TextWidth(lines[i]),
                         ptOrigin.y + nLineHeight);
            if (rcLine.IntersectRect(rcLine, rcClip)) m_pBitmap->FillSolidRect(rcLine, m_crBk);
        }
        if (!rcClip.IsRectEmpty()) renderer.DrawTextLine(*m_pBitmap, rcClip, ptOrigin, lines[i], *m_pFont, m_crText);
    }
    return nHeight;
}

void CDC::RecordText(const std::vector<std::u16string_view>& lines, const RECT& rc, UINT nFormat) {
    // Without a clip the text may run anywhere.
    constexpr LONG kFar = 1 << 28;
    const CRect rcClip = (nFormat & DT_NOCLIP) ? CRect(-kFar, -kFar, kFar, kFar) : CRect(rc);
    const int nLineHeight = GetTextMetrics().LineHeight();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const POINT ptOrigin{rc.left, rc.top + nLineHeight * static_cast<LONG>(i)};
        // The fill is recorded before its text, as replaying the steps in the opposite order would
        // cover the letters.
        if (m_nBkMode == OPAQUE) {
            CRect rcLine(ptOrigin.x, ptOrigin.y, ptOrigin.x + GetTextMetrics().TextWidth(lines[i]),
                         ptOrigin.y + nLineHeight);
            if (rcLine.IntersectRect(rcLine, rcClip)) m_pRecorder->FillRect(rcLine, m_crBk);
        }
        if (!rcClip.IsRectEmpty()) m_pRecorder->TextLine(rcClip, ptOrigin, lines[i], *m_pFont, m_crText);
    }
}

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd) {
    if (pWnd && pWnd->IsWindow()) {
        // Must come before SelectObject, which refuses to select anything while the DC does not
        // exist.
        MarkCreated();
        SelectObject(pWnd->GetFont());
    }
}
