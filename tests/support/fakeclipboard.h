// A clipboard that records what was put on it and holds what a test puts there (text, or
// nothing); it can also refuse to take text, as a clipboard that another program holds does.
#pragma once

#include "platform/core/clipboard.h"

#include <optional>
#include <string>
#include <utility>

class CFakeClipboard : public IClipboardService {
public:
    // What the clipboard holds for the next paste; nothing makes it hold no text.
    void Hold(std::optional<std::u16string> text) { m_text = std::move(text); }
    void RefuseText() { m_bRefuse = true; }
    // How many times text was put on it.
    int GetSetCount() const { return m_nSets; }

    bool SetXmlText(std::u16string text) override {
        if (m_bRefuse) return false;
        ++m_nSets;
        m_text = std::move(text);
        return true;
    }
    bool HasText() const override { return m_text.has_value(); }
    std::optional<std::u16string> GetText() const override { return m_text; }

private:
    std::optional<std::u16string> m_text;
    bool m_bRefuse = false;
    int m_nSets = 0;
};
