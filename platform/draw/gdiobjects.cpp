/*
 * Brushes and fonts share one life cycle: creating an object that exists fails, and DeleteObject
 * clears only the flag, after which the object can be created anew.
 */
#include "platform/draw/gdiobjects.h"

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    if (m_bCreated) return FALSE;
    m_bCreated = true;
    m_color = color;
    return TRUE;
}

BOOL CBrush::DeleteObject() {
    if (!m_bCreated) return FALSE;
    m_bCreated = false;
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* pLogFont) {
    if (m_bCreated || !pLogFont || pLogFont->lfHeight <= 0) return FALSE;
    m_logFont = *pLogFont;
    m_bCreated = true;
    return TRUE;
}

BOOL CFont::DeleteObject() {
    if (!m_bCreated) return FALSE;
    m_bCreated = false;
    return TRUE;
}

BOOL CFont::GetLogFont(LOGFONT* pLogFont) const {
    if (!m_bCreated || !pLogFont) return FALSE;
    *pLogFont = m_logFont;
    return TRUE;
}

CFont* GetDefaultGuiFont() {
    static CFont s_font;
    // Tested on each call, so if a caller deletes the shared font, the next call creates it again
    // at the same address.
    if (!s_font.IsCreated()) {
        const LOGFONT logFont;
        s_font.CreateFontIndirect(&logFont);
    }
    return &s_font;
}
