// Handing an address or a file to the desktop: ShellExecute with the verb "open" asks the desktop's
// default handler (the browser for a web address) to open it, through the installed IShellService.
#pragma once

#include "platform/core/wintypes.h"

#include <cstdint>
#include <string_view>

class CWnd;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// ShellExecute answers a value above 32 on success, or one of these.
constexpr std::intptr_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr std::intptr_t SE_ERR_NOASSOC = 31;
constexpr std::intptr_t kShellExecuteSuccess = 42;

class IShellService {
public:
    virtual ~IShellService() = default;
    // Opens the address with the desktop's default handler, without passing it through a command
    // interpreter. Answers whether the desktop took it.
    virtual bool OpenWithDefaultHandler(std::u16string_view address) = 0;
};

// There is no desktop to hand anything to.
class CHeadlessShell : public IShellService {
public:
    bool OpenWithDefaultHandler(std::u16string_view /*address*/) override { return false; }
};

// Carries out the verb on the file or address. Only "open" (or an empty verb, which means it) with
// no parameters is supported: another verb or parameters answer SE_ERR_NOASSOC, an empty address
// ERROR_FILE_NOT_FOUND, a refusal by the desktop SE_ERR_ACCESSDENIED. The owner, directory and show
// state keep the usual call shape.
std::intptr_t ShellExecute(CWnd* pOwner, std::u16string_view verb, std::u16string_view file,
                           std::u16string_view parameters, std::u16string_view directory, int nShowCmd);
