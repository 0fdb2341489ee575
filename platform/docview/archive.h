// CArchive: the stream a document's Serialize reads from (loading) or writes to (storing), over a
// file the framework has opened. The archive does not own the file.
#pragma once

#include <cstddef>
#include <cstdio>

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(std::FILE* pFile, Mode nMode) : m_pFile(pFile), m_nMode(nMode) {}

    bool IsLoading() const { return m_nMode == load; }
    bool IsStoring() const { return m_nMode == store; }

    // Reads up to nCount bytes; answers how many were read (0 when storing).
    std::size_t Read(void* pBuffer, std::size_t nCount);
    // Writes the bytes; answers false when storing failed or the archive is loading.
    bool Write(const void* pBuffer, std::size_t nCount);
    // True while no read or write has failed.
    bool IsGood() const { return m_bGood; }

private:
    std::FILE* m_pFile;
    Mode m_nMode;
    bool m_bGood = true;
};
