// The system clipboard, for text: a program's copy offers XML text under the plain-text and the
// XML formats (both UTF-8 on the desktop), so that text editors and other XML tools take it; a
// paste reads whatever text the clipboard holds. The clipboard itself is the installed
// IClipboardService.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class IClipboardService {
public:
    virtual ~IClipboardService() = default;
    // Puts text on the clipboard as plain text and as XML; false when the clipboard refused it.
    // The text is handed over: a copy of a large document is not copied once more.
    virtual bool SetXmlText(std::u16string text) = 0;
    // True when the clipboard holds text (plain text or XML), empty text included.
    virtual bool HasText() const = 0;
    // The clipboard's text (its XML when it has no plain text), or nothing.
    virtual std::optional<std::u16string> GetText() const = 0;
};

// Without a desktop the clipboard is the process's own: what was put on it is read back.
class CHeadlessClipboard : public IClipboardService {
public:
    bool SetXmlText(std::u16string text) override;
    bool HasText() const override { return m_text.has_value(); }
    std::optional<std::u16string> GetText() const override { return m_text; }

private:
    std::optional<std::u16string> m_text;
};

// The installed clipboard, or the headless one.
IClipboardService& AfxGetClipboard();
