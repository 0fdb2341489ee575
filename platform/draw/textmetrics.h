// Measuring text for layout. Controls and drawing code ask an ITextMetrics how wide a label is and
// how high a line of text is. The default is fixed-width, which makes layouts predictable in tests;
// the Qt binding installs one based on the real font.
#pragma once

#include <string_view>

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    virtual int TextWidth(std::u16string_view text) const = 0;  // pixels
    virtual int LineHeight() const = 0;                         // pixels
};

// Every UTF-16 code unit is the same width.
class CFixedTextMetrics : public ITextMetrics {
public:
    explicit CFixedTextMetrics(int nCharWidth = 8, int nLineHeight = 16)
        : m_nCharWidth(nCharWidth), m_nLineHeight(nLineHeight) {}
    int TextWidth(std::u16string_view text) const override { return static_cast<int>(text.size()) * m_nCharWidth; }
    int LineHeight() const override { return m_nLineHeight; }

private:
    int m_nCharWidth;
    int m_nLineHeight;
};

// The metrics in force for the process: the fixed-width default until a host installs its own as
// PlatformServices::pTextMetrics.
const ITextMetrics& GetTextMetrics();
