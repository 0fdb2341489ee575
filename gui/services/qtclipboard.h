// The platform's clipboard on Qt's system clipboard: XML text goes on it as text/plain and as
// application/xml, both UTF-8; a paste takes the plain text, or the XML when there is no plain
// text.
#pragma once

#include "platform/core/clipboard.h"

class CQtClipboard : public IClipboardService {
public:
    bool SetXmlText(std::u16string text) override;
    bool HasText() const override;
    std::optional<std::u16string> GetText() const override;
};
