/*
 * Writes XML text to the system clipboard in two formats and reads text back from it. Without a
 * clipboard, writing returns false and reading finds nothing. HasText and GetText test the same
 * two formats, so they agree on whether there is text.
 */
#include "gui/services/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

constexpr char kXmlFormat[] = "application/xml";

// The clipboard keeps ownership of the result, so callers read it at once and do not hold on to
// it.
const QMimeData* ClipboardData() {
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    return pClipboard ? pClipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

}  // namespace

bool CQtClipboard::SetXmlText(std::u16string text) {
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (!pClipboard) return false;
    const QString qText = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    auto* pData = new QMimeData;
    pData->setText(qText);
    pData->setData(kXmlFormat, qText.toUtf8());
    pClipboard->setMimeData(pData, QClipboard::Clipboard);  // the clipboard owns the data
    return true;
}

bool CQtClipboard::HasText() const {
    const QMimeData* pData = ClipboardData();
    return pData && (pData->hasText() || pData->hasFormat(kXmlFormat));
}

std::optional<std::u16string> CQtClipboard::GetText() const {
    const QMimeData* pData = ClipboardData();
    if (!pData) return std::nullopt;
    QString text;
    if (pData->hasText()) {
        text = pData->text();
    } else if (pData->hasFormat(kXmlFormat)) {
        // Decoded as UTF-8, the encoding in which SetXmlText writes this format.
        text = QString::fromUtf8(pData->data(kXmlFormat));
    } else {
        return std::nullopt;
    }
    return text.toStdU16String();
}
