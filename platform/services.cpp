/*
 * Holds the table of services that platform code reaches through GetPlatformServices. Two tables
 * are kept: what the host installed, with nulls left in, and a copy in which the nulls are
 * replaced by headless defaults. Installing rewrites both and returns the earlier host table, so a
 * caller can restore it by installing it again. Text metrics are the exception: they live behind
 * SetTextMetrics and are copied into the table at each lookup.
 */
#include "platform/services.h"

#include "platform/cursors.h"
#include "platform/dialog.h"
#include "platform/dragimage.h"
#include "platform/filedialog.h"
#include "platform/keystate.h"
#include "platform/menu.h"
#include "platform/messagebox.h"
#include "platform/print.h"
#include "platform/recttracker.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/syscolors.h"
#include "platform/textmetrics.h"
#include "platform/textrenderer.h"

namespace {

// The headless defaults, made on first use and kept for the life of the process.
struct HeadlessServices {
    CHeadlessMessageBox messageBox;
    CHeadlessMenuService menu;
    CHeadlessKeyState keyState;
    // The cursor and drag-image interfaces are their own defaults, so OrDefault can deduce its
    // type for them.
    ICursorService cursor;
    IDragImageService dragImage;
    CHeadlessRubberBand rubberBand;
    CHeadlessShell shell;
    CHeadlessFileDialog fileDialog;
    CMemorySettingsStore settings;
    CDefaultSysColors sysColors;
    CGlyphBoxRenderer textRenderer;
    CHeadlessDialogService dialog;
    CHeadlessPrintService print;
};

HeadlessServices& Headless() {
    static HeadlessServices s_headless;
    return s_headless;
}

// What hosts installed (null for a default), and the same with the defaults filled in.
PlatformServices& Installed() {
    static PlatformServices s_installed;
    return s_installed;
}

// T must be named where the default is of a derived class, because the two arguments would
// otherwise deduce different types.
template <typename T>
T* OrDefault(T* pInstalled, T& headless) {
    return pInstalled ? pInstalled : &headless;
}

// pTextMetrics is not filled in here; GetPlatformServices sets it before handing out the table.
PlatformServices WithDefaults(const PlatformServices& installed) {
    HeadlessServices& headless = Headless();
    PlatformServices services;
    services.pMessageBox = OrDefault<IMessageBoxService>(installed.pMessageBox, headless.messageBox);
    services.pMenu = OrDefault<IMenuService>(installed.pMenu, headless.menu);
    services.pKeyState = OrDefault<IKeyStateService>(installed.pKeyState, headless.keyState);
    services.pCursor = OrDefault(installed.pCursor, headless.cursor);
    services.pDragImage = OrDefault(installed.pDragImage, headless.dragImage);
    services.pRubberBand = OrDefault<IRubberBandService>(installed.pRubberBand, headless.rubberBand);
    services.pShell = OrDefault<IShellService>(installed.pShell, headless.shell);
    services.pFileDialog = OrDefault<IFileDialogService>(installed.pFileDialog, headless.fileDialog);
    services.pSettings = OrDefault<ISettingsStore>(installed.pSettings, headless.settings);
    services.pSysColors = OrDefault<const ISysColors>(installed.pSysColors, headless.sysColors);
    services.pTextRenderer = OrDefault<const ITextRenderer>(installed.pTextRenderer, headless.textRenderer);
    services.pDialog = OrDefault<IDialogService>(installed.pDialog, headless.dialog);
    services.pPrint = OrDefault<IPrintService>(installed.pPrint, headless.print);
    return services;
}

PlatformServices& InForce() {
    static PlatformServices s_inForce = WithDefaults(Installed());
    return s_inForce;
}

}  // namespace

const PlatformServices& GetPlatformServices() {
    // The text metrics have their own installer (SetTextMetrics), which stays the authority.
    InForce().pTextMetrics = &GetTextMetrics();
    return InForce();
}

PlatformServices InstallPlatformServices(const PlatformServices& services) {
    // Copied before Installed() is overwritten. Its text metrics come from SetTextMetrics, which
    // answers null for the default, as the other fields do.
    PlatformServices previous = Installed();
    previous.pTextMetrics = SetTextMetrics(services.pTextMetrics);
    // The tables hold plain pointers and take no ownership, so the host's objects must live as
    // long as they are installed.
    Installed() = services;
    InForce() = WithDefaults(services);
    return previous;
}
