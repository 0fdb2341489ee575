/*
 * Keeps a callback for each watch and runs it when its file may have changed. File events, folder
 * events and the application becoming active all end in Report, which selects the watches
 * concerned. File and folder events first go through WatchAgain, so that the file is being watched
 * again, if it exists, by the time the callbacks run.
 */
#include "gui/services/qtfilewatch.h"

#include "gui/services/qtconvert.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <vector>

namespace {

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

}  // namespace

CQtFileWatch::CQtFileWatch() {
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CQtFileWatch::OnFileChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CQtFileWatch::OnFolderChanged);
    // Passing this as the context ends the connection together with the object.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) Report([](const TWatch&) { return true; });
    });
}

int CQtFileWatch::Watch(std::u16string_view path, std::function<void()> onMaybeChanged) {
    const QString qPath = ToQString(std::u16string(path));
    // Ids count up from 1 and are not handed out again after Unwatch, so an old id cannot end a
    // later watch.
    m_watches[++m_nLastId] = TWatch{qPath, std::move(onMaybeChanged)};
    // For a file that does not exist yet only its folder is watched, which is enough to notice the
    // file appearing.
    WatchAgain(qPath);
    return m_nLastId;
}

void CQtFileWatch::Unwatch(int nWatchId) {
    if (m_watches.erase(nWatchId) != 0) ForgetUnused();
}

void CQtFileWatch::OnFileChanged(const QString& path) {
    // A rename over the file or its removal ends the watcher's watch of it: it begins again once
    // a file stands there.
    WatchAgain(path);
    Report([&path](const TWatch& watch) { return watch.path == path; });
}

void CQtFileWatch::OnFolderChanged(const QString& folder) {
    // Another file of the folder changing says nothing of ours, except when ours came back (it
    // is no longer in the watcher's list then) or went.
    const QStringList watchedFiles = m_watcher.files();
    // Collected first, because the callbacks that Report runs may add or end watches and so change
    // m_watches during the loop.
    std::vector<QString> vecReturned;
    for (const auto& [nId, watch] : m_watches) {
        if (FolderOf(watch.path) != folder) continue;
        const bool bWatched = watchedFiles.contains(watch.path);
        // The two differ when the file exists but is not watched (it came back) or is watched but
        // no longer exists (it went).
        if (bWatched != QFileInfo::exists(watch.path)) vecReturned.push_back(watch.path);
    }
    for (const QString& path : vecReturned) {
        WatchAgain(path);
        Report([&path](const TWatch& watch) { return watch.path == path; });
    }
}

void CQtFileWatch::Report(const std::function<bool(const TWatch&)>& matches) {
    std::vector<int> vecIds;
    for (const auto& [nId, watch] : m_watches) {
        if (matches(watch)) vecIds.push_back(nId);
    }
    for (int nId : vecIds) {
        const auto it = m_watches.find(nId);
        // A callback that ran earlier in this loop may have ended this watch.
        if (it == m_watches.end()) continue;
        // A copy, because the callback may end its own watch, which destroys the stored function
        // while it runs.
        const std::function<void()> onMaybeChanged = it->second.onMaybeChanged;
        onMaybeChanged();
    }
}

void CQtFileWatch::WatchAgain(const QString& path) {
    if (QFileInfo::exists(path) && !m_watcher.files().contains(path)) m_watcher.addPath(path);
    const QString folder = FolderOf(path);
    if (QFileInfo::exists(folder) && !m_watcher.directories().contains(folder)) m_watcher.addPath(folder);
}

// A path stays as long as one watch needs it: of two watched files in a folder, ending one drops
// that file but keeps the folder.
void CQtFileWatch::ForgetUnused() {
    QStringList usedFiles;
    QStringList usedFolders;
    for (const auto& [nId, watch] : m_watches) {
        usedFiles << watch.path;
        usedFolders << FolderOf(watch.path);
    }
    for (const QString& file : m_watcher.files()) {
        if (!usedFiles.contains(file)) m_watcher.removePath(file);
    }
    for (const QString& folder : m_watcher.directories()) {
        if (!usedFolders.contains(folder)) m_watcher.removePath(folder);
    }
}
