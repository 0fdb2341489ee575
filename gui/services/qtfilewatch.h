// CQtFileWatch: the file-watch service on Qt's file system watcher. A file replaced by a rename
// (how most programs save) or removed leaves the watcher's list, so the folder holding it is
// watched as well: when the folder changes, a file that is there again is watched anew and its
// watchers hear of it. The application's coming back to the front is reported to every watch.
#pragma once

#include "platform/core/filewatch.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class CQtFileWatch : public QObject, public IFileWatchService {
public:
    CQtFileWatch();

    int Watch(std::u16string_view path, std::function<void()> onMaybeChanged) override;
    void Unwatch(int nWatchId) override;

private:
    struct TWatch {
        QString path;
        std::function<void()> onMaybeChanged;
    };

    void OnFileChanged(const QString& path);
    void OnFolderChanged(const QString& folder);
    // Runs the callbacks of the watches that match; a callback may end watches.
    void Report(const std::function<bool(const TWatch&)>& matches);
    // Keeps the watcher's lists to the files and folders of the watches left.
    void WatchAgain(const QString& path);
    void ForgetUnused();

    QFileSystemWatcher m_watcher;
    std::map<int, TWatch> m_watches;
    int m_nLastId = 0;
};
