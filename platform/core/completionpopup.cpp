/*
 * Picks the completion list from the platform services at each call, falling back to one that
 * shows nothing.
 */
#include "platform/core/completionpopup.h"

#include "platform/core/services.h"

ICompletionPopupService& AfxGetCompletionPopup() {
    return ServiceOrHeadless<ICompletionPopupService, CHeadlessCompletionPopup>(GetPlatformServices().pCompletionPopup);
}
