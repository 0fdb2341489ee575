/*
 * Hands out the print service from the table of platform services.
 */
#include "platform/print.h"

#include "platform/services.h"

IPrintService& GetPrintService() { return *GetPlatformServices().pPrint; }
