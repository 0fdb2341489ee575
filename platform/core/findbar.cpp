/*
 * Reads the platform's find bar entry on each call and keeps no copy.
 */
#include "platform/core/findbar.h"

#include "platform/core/services.h"

IFindBarService& AfxGetFindBar() {
    return ServiceOrHeadless<IFindBarService, CHeadlessFindBar>(GetPlatformServices().pFindBar);
}
