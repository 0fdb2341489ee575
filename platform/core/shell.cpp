/*
 * Checks the request before the service is asked, the verb and parameters ahead of the file, so
 * "print" with an empty file answers SE_ERR_NOASSOC, not ERROR_FILE_NOT_FOUND.
 */
#include "platform/core/shell.h"

#include "platform/core/services.h"

std::intptr_t ShellExecute(CWnd* /*pOwner*/, std::u16string_view verb, std::u16string_view file,
                           std::u16string_view parameters, std::u16string_view /*directory*/, int /*nShowCmd*/) {
    if ((!verb.empty() && verb != u"open") || !parameters.empty()) return SE_ERR_NOASSOC;
    if (file.empty()) return ERROR_FILE_NOT_FOUND;
    return ServiceOrHeadless<IShellService, CHeadlessShell>(GetPlatformServices().pShell).OpenWithDefaultHandler(file)
               ? kShellExecuteSuccess
               : SE_ERR_ACCESSDENIED;
}
