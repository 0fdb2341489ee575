/*
 * Looks the pane up afresh on each call, so later installs take effect.
 */
#include "platform/core/problemspane.h"

#include "platform/core/services.h"

IProblemsPaneService& AfxGetProblemsPane() {
    return ServiceOrHeadless<IProblemsPaneService, CHeadlessProblemsPane>(GetPlatformServices().pProblemsPane);
}
