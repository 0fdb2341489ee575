/*
 * Reduces the requested type to a button set it knows, has the message box service show the box,
 * and checks that the answer is a button of that set. The same reduction serves the check and the
 * fallback answer, so both agree with what was shown. The caption is shared by all boxes.
 */
#include "platform/core/messagebox.h"

#include "platform/core/modalfocus.h"
#include "platform/core/services.h"

namespace {

std::u16string s_caption;

// The button set of nType, with unknown sets shown as MB_OK.
UINT ButtonSet(UINT nType) {
    const UINT nButtons = nType & MB_TYPEMASK;
    // The masked value is a number, not a set of bits: MB_YESNOCANCEL (3) does not contain
    // MB_YESNO (4), so whole values are compared.
    const bool bKnown =
        nButtons == MB_OK || nButtons == MB_OKCANCEL || nButtons == MB_YESNO || nButtons == MB_YESNOCANCEL;
    return bKnown ? nButtons : MB_OK;
}

}  // namespace

int CautiousAnswer(UINT nType) {
    switch (ButtonSet(nType)) {
        case MB_YESNO:
            return IDNO;
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
            return IDCANCEL;
        default:
            return IDOK;
    }
}

bool IsAnswerOf(UINT nType, int nAnswer) {
    switch (ButtonSet(nType)) {
        case MB_OKCANCEL:
            return nAnswer == IDOK || nAnswer == IDCANCEL;
        case MB_YESNO:
            return nAnswer == IDYES || nAnswer == IDNO;
        case MB_YESNOCANCEL:
            return nAnswer == IDYES || nAnswer == IDNO || nAnswer == IDCANCEL;
        default:
            return nAnswer == IDOK;
    }
}

int CHeadlessMessageBox::ShowMessageBox(std::u16string_view /*text*/, std::u16string_view /*caption*/, UINT nType) {
    return CautiousAnswer(nType);
}

int AfxMessageBox(std::u16string_view text, UINT nType) {
    // Icon and other high bits pass through unchanged: 0x0035 has the unknown set 5 and is shown
    // as 0x0030, a warning with only OK.
    const UINT nShownType = (nType & ~MB_TYPEMASK) | ButtonSet(nType);
    const CModalFocusKeeper keepFocus;
    const int nAnswer = ServiceOrHeadless<IMessageBoxService, CHeadlessMessageBox>(GetPlatformServices().pMessageBox)
                            .ShowMessageBox(text, s_caption, nShownType);
    return IsAnswerOf(nShownType, nAnswer) ? nAnswer : CautiousAnswer(nShownType);
}

void SetMessageBoxCaption(std::u16string_view caption) { s_caption = caption; }

const std::u16string& GetMessageBoxCaption() { return s_caption; }
