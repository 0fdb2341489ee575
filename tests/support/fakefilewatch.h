// Records which files are watched and reports a change to their watchers when the test says, as
// the desktop would after another program wrote, replaced or removed the file.
#pragma once

#include "platform/core/filewatch.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CFakeFileWatch : public IFileWatchService {
public:
    int Watch(std::u16string_view path, std::function<void()> onMaybeChanged) override {
        m_watches[++m_nLastId] = Watch_{std::u16string(path), std::move(onMaybeChanged)};
        return m_nLastId;
    }
    void Unwatch(int nWatchId) override { m_watches.erase(nWatchId); }

    // The paths watched now, in the order their watches began.
    std::vector<std::u16string> Watched() const {
        std::vector<std::u16string> vecPaths;
        for (const auto& [nId, watch] : m_watches) vecPaths.push_back(watch.path);
        return vecPaths;
    }
    // Runs the callback of every watch on path (none when nobody watches it).
    void ReportChange(const std::u16string& path) {
        ReportWhere([&path](const Watch_& watch) { return watch.path == path; });
    }
    // Runs every watch's callback: the application came back to the front.
    void ReportActivation() {
        ReportWhere([](const Watch_&) { return true; });
    }

private:
    struct Watch_ {
        std::u16string path;
        std::function<void()> onMaybeChanged;
    };

    // A callback may end watches, its own included: each id is looked up again before it runs.
    void ReportWhere(const std::function<bool(const Watch_&)>& matches) {
        std::vector<int> vecIds;
        for (const auto& [nId, watch] : m_watches) {
            if (matches(watch)) vecIds.push_back(nId);
        }
        for (int nId : vecIds) {
            const auto it = m_watches.find(nId);
            if (it == m_watches.end()) continue;
            const std::function<void()> onMaybeChanged = it->second.onMaybeChanged;
            onMaybeChanged();
        }
    }

    std::map<int, Watch_> m_watches;
    int m_nLastId = 0;
};
