#pragma once

#include <string>

#include <sys/stat.h>

#include "model/file/posixfile.h"

// The new file that replaces a target by renaming, made in the target's folder. Where the file
// system allows it (O_TMPFILE), the file has no name while it is written: a process killed
// meanwhile leaves nothing behind. Commit gives it the name TemporaryNameFor(target's name,
// this process) and renames it over the target at once. Elsewhere the file carries that name
// from the start. A file that is not committed is removed when the object goes; one left by a
// killed process is removed by a later save (RemoveLeftovers).
class TReplacementFile {
public:
    enum class TNaming {
        UnnamedWherePossible,  // unnamed while written where the file system allows it
        Named,                 // named from the start, as on file systems without O_TMPFILE
    };

    TReplacementFile() = default;
    TReplacementFile(const TReplacementFile&) = delete;
    TReplacementFile& operator=(const TReplacementFile&) = delete;
    ~TReplacementFile() { Discard(); }

    // Makes the empty file beside target with the given permission bits (less the umask):
    // true, or false with errno set by the failing call.
    bool Open(const std::string& target, TNaming naming, mode_t mode);
    int Descriptor() const { return m_fd.Get(); }
    // Flushes the file to disk, names it, renames it over the target and flushes the folder:
    // true, or false (then the file is discarded and the target is as it was).
    bool Commit();
    // Closes the file and removes its name, if it has one; the target is not touched.
    void Discard();

private:
    bool OpenUnnamed(const std::string& folder, mode_t mode);
    bool LinkUnnamed();

    TFileDescriptor m_fd;
    std::string m_target;
    std::string m_temporaryPath;
    bool m_bNamed = false;
};
