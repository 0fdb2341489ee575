// CQtShell: hands an address to the desktop's default handler with QDesktopServices. Only web
// (http, https), mail (mailto) and file addresses are handed on, and an absolute local path as a
// file address; anything else (other schemes, which could start arbitrary handlers, or text that
// is no address) is refused.
#pragma once

#include "platform/core/shell.h"

#include <QUrl>

class CQtShell : public IShellService {
public:
    bool OpenWithDefaultHandler(std::u16string_view address) override;
};

// The address as a URL the shell may open, or an invalid URL when it may not.
QUrl OpenableUrl(std::u16string_view address);
