// The editor's resources as data: menus 128 and 129, accelerator table 128, toolbar 128, the
// string table (with the document string 129), the About box 100 and icons 128 and 129.
#pragma once

#include "platform/core/winstyles.h"
#include "platform/docview/resources.h"

// The About box's style: a modal popup with a caption and a system menu, in the font its template
// names (the fixed-pitch system font where that one is missing).
constexpr DWORD kAboutBoxStyle = DS_SETFONT | DS_MODALFRAME | DS_FIXEDSYS | WS_POPUP | WS_CAPTION | WS_SYSMENU;
static_assert(kAboutBoxStyle == 0x80C800C8, "the About box's style");

// Registers every resource of the editor in the registry (replacing entries with the same ids).
void RegisterVelquinResources(CResourceRegistry& resources);

// The web page that ID_OPEN_WEB_PAGE opens when the settings name none.
extern const char16_t g_szDefaultWebPage[];
// Where the settings keep the web page's address: section and entry.
extern const char16_t g_szWebPageSection[];
extern const char16_t g_szWebPageEntry[];
