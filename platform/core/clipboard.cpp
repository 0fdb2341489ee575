#include "platform/core/clipboard.h"

#include "platform/core/services.h"

bool CHeadlessClipboard::SetXmlText(std::u16string_view text) {
    m_text.emplace(text);
    return true;
}

IClipboardService& AfxGetClipboard() {
    return ServiceOrHeadless<IClipboardService, CHeadlessClipboard>(GetPlatformServices().pClipboard);
}
