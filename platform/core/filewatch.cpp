/*
 * Without an installed watch service, each watch gets a fresh id but its callback is dropped, so
 * no change is reported.
 */
#include "platform/core/filewatch.h"

#include "platform/core/services.h"

int CHeadlessFileWatch::Watch(std::u16string_view /*path*/, std::function<void()> /*onMaybeChanged*/) {
    return ++m_nLastId;
}

void CHeadlessFileWatch::Unwatch(int /*nWatchId*/) {}

IFileWatchService& GetFileWatchService() {
    return ServiceOrHeadless<IFileWatchService, CHeadlessFileWatch>(GetPlatformServices().pFileWatch);
}
