#pragma once

#include <string>

#include "model/file/filebytesink.h"
#include "model/file/filefiller.h"
#include "model/file/replacementfile.h"

// Replaces a file's content, leaving it as it was when the save fails, and without changing
// what else the user has: its permission bits, owner, group, hard links and symbolic links.
//
// A symbolic link is followed to the end of its chain: the file it names is written (or made),
// and the link stays a link. The file written is called the target below.
//
// - A target that exists must be a regular file that the user may write (access(W_OK));
//   otherwise nothing happens, whatever its folder allows.
// - Renaming (the usual way): the new content goes into a new file in the target's folder,
//   unnamed while it is written where the file system allows it (see TReplacementFile); it
//   receives the old file's owner, group and permission bits (a new file gets those of the
//   process and its umask), is flushed to disk, and is renamed over the target, so that at
//   every moment the target is either the old file whole or the new one whole.
// - In place (TInPlaceFileWriter): used instead for an existing target whose folder the user
//   may not write, whose file has more than one hard link, or whose owner or group a new file
//   of the user's could not be given. The old bytes are held in memory until the new ones are
//   on disk and are written back if writing fails. Only here can a process killed during the
//   save (while the bytes are copied over) leave the file part new and part old.
// - Before the save, temporary files that earlier saves to the same target left in its folder
//   (".<name>.tvelquin-<pid>.tmp" of processes that no longer run) are removed.
//
// Saves of one process run one at a time.
class TSafeFileWriter {
public:
    explicit TSafeFileWriter(TReplacementFile::TNaming naming = TReplacementFile::TNaming::UnnamedWherePossible)
        : m_naming(naming) {}

    // XML_OK on success; XML_CANNOT_OPEN_OUTPUT when the target cannot be written (missing
    // folder, a folder or other non-regular file in its place, a loop of links, a file the user
    // may not write, or may not read when it must be rewritten in place, a new file in a folder
    // the user may not write); XML_WRITE_FAILED when writing, flushing or renaming failed after
    // the new content was begun; the filler's own code when it fails. On failure every existing
    // file holds its old bytes (a file rewritten in place gets them written back, which only a
    // failing disk can prevent) and no temporary file remains. The file's new content is what
    // fill puts into the sink.
    int Write(const std::string& path, const TFileFiller& fill) const;

private:
    int WriteByRenaming(const std::string& target, const struct stat* old, const TFileFiller& fill) const;

    TReplacementFile::TNaming m_naming;
};
