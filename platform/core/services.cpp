/*
 * Keeps one set of service pointers in a function-local static, made with null members on first
 * use, and swaps it whole.
 */
#include "platform/core/services.h"

namespace {

PlatformServices& Installed() {
    static PlatformServices s_installed;
    return s_installed;
}

}  // namespace

const PlatformServices& GetPlatformServices() { return Installed(); }

PlatformServices InstallPlatformServices(const PlatformServices& services) {
    const PlatformServices previous = Installed();
    Installed() = services;
    return previous;
}
