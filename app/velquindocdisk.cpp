// CTVelquinDoc: the document's file on disk. The document keeps the stamp of the file as it read
// or last wrote it; a stamp that differs now means another program wrote, replaced, truncated or
// removed the file, and the document tells the user once per change, offering to reload it when
// no window holds unsaved edits and asking before a save overwrites it.
#include "app/velquindoc.h"

#include "app/loadfailuretext.h"
#include "base/filename.h"
#include "model/xmlparser.h"
#include "platform/core/filewatch.h"
#include "platform/core/longwork.h"
#include "platform/core/messagebox.h"
#include "platform/core/pathname.h"
#include "view/velquinview.h"

#include <algorithm>

std::u16string CTVelquinDoc::FileName() const { return FileNamePart(GetPathName()); }

void CTVelquinDoc::WatchFile() {
    IFileWatchService& watch = GetFileWatchService();
    if (m_nWatchId != 0) {
        watch.Unwatch(m_nWatchId);
        m_nWatchId = 0;
    }
    if (GetPathName().empty()) {
        return;
    }
    const std::weak_ptr<TAlive> pAlive = m_pAlive;
    m_nWatchId = watch.Watch(GetPathName(), [pAlive] {
        if (const std::shared_ptr<TAlive> p = pAlive.lock(); p && p->pDoc) p->pDoc->CheckFileOnDiskSoon();
    });
}

void CTVelquinDoc::NoteFileOnDisk(const TFileStamp& stamp) {
    m_bKnowsFile = true;
    m_fileStamp = stamp;
    m_toldStamp.reset();
    m_bChangedOnDisk = false;
    if (m_bFileMissing) {
        m_bFileMissing = false;
        UpdateModifiedFlag();
    }
}

void CTVelquinDoc::CheckFileOnDiskSoon() {
    if (m_bCheckPending) {
        return;
    }
    m_bCheckPending = true;
    const std::weak_ptr<TAlive> pAlive = m_pAlive;
    GetLongWorkService().RunInSlices([pAlive] {
        if (const std::shared_ptr<TAlive> p = pAlive.lock(); p && p->pDoc) {
            p->pDoc->m_bCheckPending = false;
            p->pDoc->CheckFileOnDisk();
        }
        return false;
    });
}

void CTVelquinDoc::CheckFileOnDisk() {
    // While the document reads or writes its file, the file is its own business; the stamp taken
    // at the end tells what it holds then.
    // A document that never read its file, or that is closing (its windows gone), has nothing to
    // compare.
    if (m_bChecking || !m_bKnowsFile || GetPathName().empty() || GetViews().empty() || IsOpening() || IsSaving() ||
        IsModelAway() || !m_pParser) {
        return;
    }
    const TFileStamp now = ReadFileStamp(GetPathName());
    if (now == m_fileStamp || now == m_toldStamp) {
        return;
    }
    m_bChecking = true;
    TellChangedFile(now);
    m_bChecking = false;
}

void CTVelquinDoc::TellChangedFile(const TFileStamp& stamp) {
    m_toldStamp = stamp;
    m_bChangedOnDisk = true;
    const std::u16string name = FileName();
    if (!stamp.bExists) {
        // Nothing on disk holds the document any more: it stays open, and modified until saved.
        m_bFileMissing = true;
        UpdateModifiedFlag();
        AfxMessageBox(name +
                          u" was removed by another program. Its windows keep the document: save it to write "
                          u"the file again.",
                      MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_bFileMissing) {
        m_bFileMissing = false;
        UpdateModifiedFlag();
    }
    // A label being edited is an edit under way: a reload would drop it.
    const bool bEditingLabel = std::any_of(GetTreeViews().begin(), GetTreeViews().end(), [](CTVelquinView* pTreeView) {
        return pTreeView->GetTreeCtrl().GetEditControl() != nullptr;
    });
    if (!AnyWindowHoldsUnsavedEdits() && !bEditingLabel) {
        if (AfxMessageBox(name + u" was changed by another program. Reload it?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            Reload();
        }
        return;
    }
    AfxMessageBox(name +
                      u" was changed by another program. The unsaved edits stay in their windows; a save asks "
                      u"before it overwrites the file.",
                  MB_OK | MB_ICONWARNING);
}

bool CTVelquinDoc::ConfirmOverwriteOfChangedFile(std::u16string_view path) {
    if (!m_bKnowsFile || FullPath(path) != GetPathName()) {
        return true;
    }
    const TFileStamp now = ReadFileStamp(GetPathName());
    if (!now.bExists) {
        return true;  // nothing there to lose
    }
    if (now != m_fileStamp) {
        m_bChangedOnDisk = true;
        m_toldStamp = now;
    }
    if (!m_bChangedOnDisk) {
        return true;
    }
    return AfxMessageBox(FileName() +
                             u" was changed by another program since it was opened. Overwrite it with this "
                             u"window's tree?",
                         MB_YESNO | MB_ICONWARNING) == IDYES;
}

void CTVelquinDoc::OnFileReload() {
    if (GetPathName().empty() || IsOpening() || IsSaving() || IsModelAway()) {
        return;
    }
    if (AnyWindowHoldsUnsavedEdits() &&
        AfxMessageBox(u"Discard the unsaved edits in " + FileName() + u" and reload it from the file?",
                      MB_YESNO | MB_ICONWARNING) != IDYES) {
        return;
    }
    Reload();
}

bool CTVelquinDoc::Reload() {
    if (GetPathName().empty() || IsOpening() || IsSaving() || IsModelAway() || !m_pParser) {
        return false;
    }
    std::unique_ptr<TXMLParser, TParserRelease> pParser(CreateDocumentParser());
    if (!pParser) {
        return false;
    }
    StartLoad(std::move(pParser), GetPathName(), true);
    return true;
}
