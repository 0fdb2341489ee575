/*
 * Moves raw bytes between a document and an open file, noting stream failures in m_bGood, which is
 * never set back.
 */
#include "platform/docview/archive.h"

std::size_t CArchive::Read(void* pBuffer, std::size_t nCount) {
    if (!IsLoading() || !m_pFile || nCount == 0) return 0;
    const std::size_t nRead = std::fread(pBuffer, 1, nCount, m_pFile);
    // A short read at end of file is not a failure; only a stream error is.
    if (nRead < nCount && std::ferror(m_pFile)) m_bGood = false;
    return nRead;
}

bool CArchive::Write(const void* pBuffer, std::size_t nCount) {
    if (!IsStoring() || !m_pFile) return false;
    if (nCount > 0 && std::fwrite(pBuffer, 1, nCount, m_pFile) != nCount) m_bGood = false;
    return m_bGood;
}
