/*
 * Looks the address up in the settings store at every opening and keeps no copy between calls.
 */
#include "app/webpage.h"

#include "app/resources.h"
#include "platform/core/settings.h"
#include "platform/core/shell.h"

std::u16string GetProductWebPage() {
    const std::u16string address = GetSettingsStore().GetProfileString(g_szWebPageSection, g_szWebPageEntry);
    return address.empty() ? std::u16string(g_szDefaultWebPage) : address;
}

void OpenProductWebPage() { ShellExecute(nullptr, u"open", GetProductWebPage(), {}, {}, SW_SHOW); }
