/*
 * Keeps the headless clipboard's text by moving it in, so setting text always succeeds and
 * replaces the old text.
 */
#include "platform/core/clipboard.h"

#include "platform/core/services.h"

#include <utility>

bool CHeadlessClipboard::SetXmlText(std::u16string text) {
    m_text = std::move(text);
    return true;
}

IClipboardService& AfxGetClipboard() {
    return ServiceOrHeadless<IClipboardService, CHeadlessClipboard>(GetPlatformServices().pClipboard);
}
