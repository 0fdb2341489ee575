// The product's web page, opened by ID_OPEN_WEB_PAGE from the main frame and from the view alike.
#pragma once

#include <string>

// The address from the settings (section "Settings", entry "WebPage"); the built-in address when
// the settings hold none or an empty one.
std::u16string GetProductWebPage();

// Hands the address to the desktop's default browser ("open", no owner window). What the desktop
// answers is not reported: a page that cannot be shown is simply not shown.
void OpenProductWebPage();
