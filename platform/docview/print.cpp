/*
 * Picks the platform's print service, falling back to the headless one.
 */
#include "platform/docview/print.h"

#include "platform/core/services.h"

IPrintService& GetPrintService() {
    return ServiceOrHeadless<IPrintService, CHeadlessPrintService>(GetPlatformServices().pPrint);
}
