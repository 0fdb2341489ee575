// The drawing objects a CDC uses besides bitmaps: solid brushes and font descriptions.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

// A solid brush of one colour.
class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;

    // Fails when the brush exists already.
    BOOL CreateSolidBrush(COLORREF color);
    BOOL DeleteObject();
    bool IsCreated() const { return m_bCreated; }
    COLORREF GetColor() const { return m_color; }

private:
    bool m_bCreated = false;
    COLORREF m_color = 0;
};

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

// What a font looks like; a renderer picks the nearest real font.
struct LOGFONT {
    LONG lfHeight = 16;  // pixels from the top of the tallest letter to the bottom of the lowest
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    std::u16string lfFaceName;  // empty: the desktop's default face
};

class CFont {
public:
    CFont() = default;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Fails on a null description, a height that is not positive, or a font that exists already.
    BOOL CreateFontIndirect(const LOGFONT* pLogFont);
    BOOL DeleteObject();
    bool IsCreated() const { return m_bCreated; }
    // Fills *pLogFont with the description; FALSE when the font does not exist.
    BOOL GetLogFont(LOGFONT* pLogFont) const;

private:
    bool m_bCreated = false;
    LOGFONT m_logFont;
};

// The process-wide font that windows and device contexts use until another is chosen.
CFont* GetDefaultGuiFont();
