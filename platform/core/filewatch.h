// Watching files on disk: a document asks to hear when its file may have changed, so that a
// change made by another program is noticed while the document is open. The watching itself is
// the installed IFileWatchService (the desktop's file notifications in the Qt host, a scripted
// fake in tests); what changed is for the caller to find out (platform/core/filestamp.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

class IFileWatchService {
public:
    virtual ~IFileWatchService() = default;
    // Starts watching path (a full path) and answers a watch id, never 0. onMaybeChanged runs on
    // the interface thread, later and outside this call, whenever the file may have changed: it
    // was written, replaced by another file (a rename over it) or removed, or it came back after
    // a removal; and when the application comes back to the front, where a change may have gone
    // unreported. It may run when nothing changed, and once for several changes.
    virtual int Watch(std::u16string_view path, std::function<void()> onMaybeChanged) = 0;
    // Stops a watch; onMaybeChanged of that id never runs afterwards. Unknown ids are ignored.
    virtual void Unwatch(int nWatchId) = 0;
};

// Without a desktop nothing is watched: ids are handed out and nothing is ever reported.
class CHeadlessFileWatch : public IFileWatchService {
public:
    int Watch(std::u16string_view path, std::function<void()> onMaybeChanged) override;
    void Unwatch(int nWatchId) override;

private:
    int m_nLastId = 0;
};

// The installed service, or the headless one.
IFileWatchService& GetFileWatchService();
